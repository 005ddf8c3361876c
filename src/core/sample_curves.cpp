#include "core/sample_curves.h"

#include <algorithm>

#include "core/model_column.h"
#include "core/model_kernel.h"
#include "core/square_wave.h"

namespace core {

void model_at(double a, double b, std::span<const double> freq, std::span<double> model) {
  model_column(a, b, freq, model);
}

void square_wave_at(double a, double b, std::span<const double> freq, std::span<double> square) {
  // The grid curves' own sums, so that a curve at the grid's frequencies is the grid curve.
  square_wave_sums(make_model_kernel(a, b), freq, square, worker_count(freq.size(), kSquareWaveHarmonics));
}

void coltman_at(double a, double b, const std::array<double, kColtmanTableSize>& multipliers, int32_t n,
                bool normalise, std::span<const double> freq, std::span<double> model,
                std::span<double> derived) {
  const int32_t terms = std::clamp(n, int32_t{0}, kColtmanTableSize);
  const std::span<const double> used(multipliers.data(), static_cast<size_t>(terms));
  coltman_reconstruction(make_model_kernel(a, b), used, freq, derived,
                         worker_count(freq.size(), int64_t{terms} * kSquareWaveHarmonics));
  if (!model.empty()) model_at(a, b, freq, model);
  if (normalise) normalise_reconstruction(multipliers, terms, derived);
}

}  // namespace core
