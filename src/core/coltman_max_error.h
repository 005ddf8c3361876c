// --max-error's figure for one block of frequencies without the whole model column: the largest
// |R(f) - M(f)| of coltman_at's curves, bit for bit what max_error (or running_max_error) gives
// over them, with mtf_model asked only at the samples that can hold the largest difference.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/coltman.h"

namespace core {

// derived and estimate are the caller's scratch, as long as freq; derived holds the (normalised)
// reconstruction afterwards.
[[nodiscard]] double coltman_max_error(double a, double b,
                                       const std::array<double, kColtmanTableSize>& multipliers, int32_t n,
                                       bool normalise, std::span<const double> freq,
                                       std::span<double> derived, std::span<double> estimate);

}  // namespace core
