#include "core/coltman.h"

#include <algorithm>
#include <cmath>

#include "core/model_column.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace core {

void init_coltman_multipliers(std::array<double, kColtmanTableSize>& table) {
  // The odd numbers up to 59 without a repeated prime factor (the other terms vanish), each
  // signed (-1)^m (-1)^((k-1)/2) with m its number of prime factors.
  table = {1,  3,   -5,  7,   11,  -13, -15, -17, 19,  21,  23, -29, 31,
           33, -35, -37, -39, -41, 43,  47,  -51, -53, -55, 57, 59};
}

void fill_coltman_curves(double a, double b, const std::array<double, kColtmanTableSize>& multipliers,
                         int32_t n, bool normalise, double low, double high, std::span<double> freq,
                         std::span<double> model, std::span<double> derived) {
  const int32_t terms = std::clamp(n, int32_t{0}, kColtmanTableSize);
  frequency_grid(low, high, static_cast<int32_t>(freq.size()) - 1, freq);
  const std::span<const double> used(multipliers.data(), static_cast<size_t>(terms));
  coltman_reconstruction(make_model_kernel(a, b), used, freq, derived,
                         worker_count(freq.size(), int64_t{terms} * kSquareWaveHarmonics));
  model_column(a, b, freq, model);
  if (normalise) normalise_reconstruction(multipliers, terms, derived);
}

void normalise_reconstruction(const std::array<double, kColtmanTableSize>& multipliers, int32_t n,
                              std::span<double> derived) {
  // The value at frequency 0, where S is exactly 1: the same sum the first sample of a range
  // from 0 holds, so there the first element becomes exactly 1. Without terms it is 0 and the
  // unnormalised (all-zero) result is kept rather than 0/0.
  double sum_at_zero = 0.0;
  for (int32_t j = 0; j < std::clamp(n, int32_t{0}, kColtmanTableSize); ++j)
    sum_at_zero = 1.0 / multipliers[j] + sum_at_zero;  // S(0) is exactly 1
  const double divisor = sum_at_zero * kPiOverFour;
  if (divisor == 0.0) return;
  for (double& value : derived) value /= divisor;
}

double max_error(std::span<const double> derived, std::span<const double> model, int32_t count) {
  double e = 0.0;
  for (size_t i = 0; i < derived.size() && i < model.size() && static_cast<int64_t>(i) < count; ++i) {
    const double d = std::fabs(derived[i] - model[i]);
    if (d > e) e = d;
  }
  return e;
}

}  // namespace core
