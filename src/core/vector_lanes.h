// The lane types of the core's vector code (the model column, the regrouped series): kLanes doubles
// in one GCC/Clang vector, and the masks (-1 where true) and words of the same width.
#pragma once

namespace core {

template <int kLanes>
struct vector_lanes {
  typedef double lanes __attribute__((vector_size(8 * kLanes)));
  typedef long long lane_bits __attribute__((vector_size(8 * kLanes)));
  typedef unsigned long long lane_word __attribute__((vector_size(8 * kLanes)));
};

}  // namespace core
