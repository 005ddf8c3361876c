// The entry of mtf_fit.so: the solver linked into it.
#include "fit_module.h"

extern "C" __attribute__((visibility("default"))) core::least_squares_entry mtf_least_squares() {
  std::string unused;
  return core::least_squares_solver(unused);
}
