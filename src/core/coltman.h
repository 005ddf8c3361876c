// Coltman's equation: the MTF reconstructed from the square-wave response with a chosen number
// of terms, its normalisation to 1 at zero frequency, and how far it lies from the model.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace core {

// At most this many terms of the series (multipliers up to 59).
inline constexpr int32_t kColtmanTableSize = 25;

inline constexpr double kPiOverFour = 0.7853981633974483;

// The 25 signed multipliers of the non-zero terms, in order: 1, 3, -5, 7, 11, -13 ... 59.
void init_coltman_multipliers(std::array<double, kColtmanTableSize>& table);

// M^(f) = (pi/4) sum over the first n multipliers c of S(|c| f) / c at each freq sample (filled
// from low to high), model = M there. normalise: derived divided by its value at frequency 0
// (the first sample on the screens, which then is exactly 1); skipped without terms, where that
// value is 0.
void fill_coltman_curves(double a, double b, const std::array<double, kColtmanTableSize>& multipliers,
                         int32_t n, bool normalise, double low, double high, std::span<double> freq,
                         std::span<double> model, std::span<double> derived);

// derived divided by the reconstruction's value at frequency 0 with n terms; left as it is
// without terms, where that value is 0.
void normalise_reconstruction(const std::array<double, kColtmanTableSize>& multipliers, int32_t n,
                              std::span<double> derived);

// The largest |derived - model| over the first count samples.
[[nodiscard]] double max_error(std::span<const double> derived, std::span<const double> model, int32_t count);

}  // namespace core
