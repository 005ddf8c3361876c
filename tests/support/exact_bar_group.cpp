#include "support/exact_bar_group.h"

#include <cmath>
#include <numbers>
#include <vector>

core::bar_group_estimates exact_bar_group(const std::function<double(double)>& mtf, double f, int32_t bars,
                                          core::bar_polarity polarity, double bright, double dark) {
  constexpr double kPi = std::numbers::pi;
  const bool dark_bars = polarity == core::bar_polarity::dark_bars;
  const double ground = dark_bars ? bright : dark, bar = dark_bars ? dark : bright;
  const double w = 0.5 / f, step = 0.125;
  const double reach = std::floor(((2.0 * bars - 1.0) * w / 2.0 + 2.0 / f) / step) * step;
  constexpr double kPeriod = 4096.0;
  std::vector<double> coefficient;
  for (int k = 1; k <= 4096; ++k) {
    const double u = k / kPeriod;
    const double s = std::sin(kPi * 2.0 * w * u);
    const double dirichlet = std::fabs(s) < 1e-12 ? bars : std::sin(kPi * bars * 2.0 * w * u) / s;
    coefficient.push_back(2.0 / kPeriod * std::sin(kPi * w * u) / (kPi * u) * dirichlet * mtf(u));
  }
  std::vector<double> level;
  for (double t = -reach; t <= reach + 1e-9; t += step) {
    double sum = bars * w / kPeriod;
    for (size_t k = 0; k < coefficient.size(); ++k)
      sum += coefficient[k] * std::cos(2.0 * kPi * static_cast<double>(k + 1) * t / kPeriod);
    level.push_back(ground + (bar - ground) * sum);
  }
  return core::estimate_bar_group({level, {}, -reach, step}, {f, bars, 0.0, polarity},
                                  (bright - dark) / (bright + dark));
}
