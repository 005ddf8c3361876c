#include "core/coltman_max_error.h"

#include <algorithm>
#include <cmath>

#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace core {

namespace {

// How far the kernel's M(f) may lie from mtf_model's: the kernel's value is within 1e-13
// relative of sech(A f)^B where that is above 1e-15 (regrouped_series.h), mtf_model's within
// some 2e-14 (its exponentials, sum, division and pow, the last carrying B times the error of
// its sech); below 1e-15 both are within 1e-11 relative, under 1e-26 absolute. Generous room.
constexpr double kRelativeRoom = 1e-12;
constexpr double kAbsoluteRoom = 1e-24;

}  // namespace

double coltman_max_error(double a, double b, const std::array<double, kColtmanTableSize>& multipliers,
                         int32_t n, bool normalise, std::span<const double> freq, std::span<double> derived,
                         std::span<double> estimate) {
  const int32_t terms = std::clamp(n, int32_t{0}, kColtmanTableSize);
  const std::span<const double> used(multipliers.data(), static_cast<size_t>(terms));
  coltman_reconstruction(make_model_kernel(a, b), used, freq, derived,
                         worker_count(freq.size(), int64_t{terms} * kSquareWaveHarmonics), estimate);
  if (normalise) normalise_reconstruction(multipliers, terms, derived);
  // The true difference at sample i lies within room_i of |derived - estimate|; it can be the
  // largest only where that interval reaches the largest lower end. Samples without an estimate
  // (NaN) are always asked.
  double floor = 0.0;
  for (size_t i = 0; i < freq.size(); ++i) {
    const double room = estimate[i] * kRelativeRoom + kAbsoluteRoom;
    const double low = std::fabs(derived[i] - estimate[i]) - room;
    if (low > floor) floor = low;
  }
  double largest = 0.0;
  for (size_t i = 0; i < freq.size(); ++i) {
    const double room = estimate[i] * kRelativeRoom + kAbsoluteRoom;
    // Written so that a NaN estimate takes the sample.
    if (std::fabs(derived[i] - estimate[i]) + room < floor) continue;
    const double d = std::fabs(derived[i] - mtf_model(a, b, freq[i]));
    if (d > largest) largest = d;
  }
  return largest;
}

}  // namespace core
