#include "core/square_wave_profile.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/model_kernel.h"
#include "core/square_wave.h"

namespace core {

void square_wave_profile(double a, double b, double f, std::span<const double> x, std::span<double> target,
                         std::span<double> image) {
  if (f == 0.0) {
    for (size_t i = 0; i < x.size(); ++i) target[i] = image[i] = 1.0;
    return;
  }
  // The harmonics' amplitudes once, then their sum at every x; as in square_wave_sum, the
  // harmonics beyond the model and every later one are 0.
  const model_kernel kernel = make_model_kernel(a, b);
  std::array<double, kSquareWaveHarmonics> amplitude{};
  int used = 0;
  double sign = 1.0;
  for (; used < kSquareWaveHarmonics; ++used) {
    const double k = 2.0 * used + 1.0;
    if (beyond_model(kernel, k * f)) break;
    amplitude[used] = kernel_model(kernel, k * f) * sign / k;
    sign = -sign;
  }
  const double period = 1.0 / std::fabs(f);
  for (size_t i = 0; i < x.size(); ++i) {
    // The distance from the nearest bar centre, in periods: on a bar within a quarter.
    const double phase = x[i] / period - std::round(x[i] / period);
    target[i] = std::fabs(phase) <= 0.25 ? 1.0 : 0.0;
    double sum = 0.0;
    for (int j = 0; j < used; ++j)
      sum += amplitude[j] * std::cos(2.0 * std::numbers::pi * (2.0 * j + 1.0) * phase);
    image[i] = 0.5 + 2.0 / std::numbers::pi * sum;
  }
}

}  // namespace core
