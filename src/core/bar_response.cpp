#include "core/bar_response.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace core {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kGaussPoints = 16;

struct gauss_rule {
  std::array<double, kGaussPoints> node{};  // on [-1, 1]
  std::array<double, kGaussPoints> weight{};
};

// Gauss-Legendre nodes by Newton's method on the three-term recurrence.
[[nodiscard]] gauss_rule gauss_legendre() {
  gauss_rule rule;
  for (int i = 0; i < kGaussPoints / 2; ++i) {
    double x = std::cos(kPi * (i + 0.75) / (kGaussPoints + 0.5));
    double derivative = 1.0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p0 = 1.0, p1 = x;
      for (int k = 2; k <= kGaussPoints; ++k) {
        const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = kGaussPoints * (x * p1 - p0) / (x * x - 1.0);
      const double dx = p1 / derivative;
      x -= dx;
      if (std::fabs(dx) < 1e-16) break;
    }
    const double w = 2.0 / ((1.0 - x * x) * derivative * derivative);
    rule.node[i] = -x;
    rule.node[kGaussPoints - 1 - i] = x;
    rule.weight[i] = rule.weight[kGaussPoints - 1 - i] = w;
  }
  return rule;
}

// The spectrum of N bars of width w = 1/(2f) centred on 0: w sinc(w v) times the array factor
// sin(N pi v/f) / sin(pi v/f) (its limit +-N where the denominator vanishes).
[[nodiscard]] double group_spectrum(double v, double f, int32_t bars) {
  const double w = 0.5 / f;
  const double x = kPi * w * v;
  const double sinc = x == 0.0 ? 1.0 : std::sin(x) / x;
  const double u = v / f;
  const double d = std::sin(kPi * u);
  double array = 0.0;
  if (std::fabs(d) < 1e-9) {
    const double m = std::round(u);
    const bool odd = (static_cast<int64_t>(std::fabs(m)) * (bars - 1)) % 2 == 1;
    array = odd ? -bars : bars;
  } else {
    array = std::sin(bars * kPi * u) / d;
  }
  return w * sinc * array;
}

[[nodiscard]] double spectrum_end(const bar_group_shape& shape, const mtf_cascade& model, double panel) {
  const double cap = kMostBarHarmonics * shape.frequency;
  double v = panel;
  while (v < cap && mtf_envelope(model, v) > kBarSpectrumFloor) v += panel;
  return std::min(v, cap);
}

// About one oscillation of the integrand a panel, which 16 nodes integrate to rounding.
[[nodiscard]] double panel_width(const bar_group_shape& shape) {
  return 2.0 * shape.frequency / (shape.bars + 1.0);
}

}  // namespace

bar_response_plan plan_bar_response(const bar_group_shape& shape, const mtf_cascade& model) {
  bar_response_plan plan;
  plan.shape = shape;
  plan.shape.centre = 0.0;
  const double f = shape.frequency;
  if (!(f > 0.0) || shape.bars < 1) return plan;
  // A quarter period beyond the bars' extent on either side.
  const int32_t half = kBarSamplesPerPeriod * (2 * shape.bars + 1) / 4;
  plan.step = 1.0 / (f * kBarSamplesPerPeriod);
  plan.samples = 2 * half + 1;
  plan.first = -half * plan.step;

  const gauss_rule rule = gauss_legendre();
  const double panel = panel_width(shape);
  const double end = spectrum_end(shape, model, panel);
  const auto panels = static_cast<int64_t>(std::llround(end / panel));
  std::vector<double>& weight = plan.weight;
  for (int64_t p = 0; p < panels; ++p)
    for (int k = 0; k < kGaussPoints; ++k) {
      const double v = panel * (p + 0.5 + 0.5 * rule.node[k]);
      plan.node.push_back(v);
      // Twice: the spectrum is even, the integral runs over v >= 0 alone.
      weight.push_back(2.0 * 0.5 * panel * rule.weight[k] * group_spectrum(v, f, shape.bars));
    }
  // The profile is even: rows for the samples up to the centre, the others their mirror.
  const size_t nodes = plan.node.size();
  plan.matrix.resize(static_cast<size_t>(half + 1) * nodes);
  // cos(2 pi v x) at x = (s - half) step by the recurrence cos((k+1)t) = 2 cos t cos kt - cos((k-1)t)
  // outwards from the centre (row half), whose error stays near rounding over a few hundred steps.
  for (size_t j = 0; j < nodes; ++j) {
    const double t = 2.0 * kPi * plan.node[j] * plan.step;
    const double c1 = std::cos(t);
    double previous = std::cos(t), current = 1.0;  // cos(-t) and cos(0)
    for (int32_t k = 0; k <= half; ++k) {
      plan.matrix[static_cast<size_t>(half - k) * nodes + j] = weight[j] * current;
      const double next = 2.0 * c1 * current - previous;
      previous = current;
      current = next;
    }
  }
  return plan;
}

bool plan_covers(const bar_response_plan& plan, const mtf_cascade& model) {
  const double cap = kMostBarHarmonics * plan.shape.frequency;
  const double end = plan.highest_node() + 0.5 * panel_width(plan.shape);
  return end >= cap * (1.0 - 1e-12) || mtf_envelope(model, end) <= kBarSpectrumFloor;
}

std::vector<double> bar_profile_levels(const bar_response_plan& plan, const mtf_cascade& model) {
  const size_t nodes = plan.node.size();
  std::vector<double> m(nodes);
  for (size_t j = 0; j < nodes; ++j) m[j] = mtf_value(model, plan.node[j]);
  const bool dark = plan.shape.polarity == bar_polarity::dark_bars;
  const auto samples = static_cast<size_t>(plan.samples);
  std::vector<double> level(samples);
  if (samples == 0) return level;  // no group (a frequency not above 0): estimate_bar_group refuses it
  for (size_t s = 0; s <= samples / 2; ++s) {
    const double* row = plan.matrix.data() + s * nodes;
    double sum = 0.0;
    for (size_t j = 0; j < nodes; ++j) sum += row[j] * m[j];
    level[s] = level[samples - 1 - s] = dark ? 1.0 - sum : sum;
  }
  return level;
}

std::vector<double> bar_profile_window(const bar_response_plan& plan, const mtf_cascade& model, double step,
                                       int32_t half) {
  const size_t nodes = plan.node.size();
  const auto count = static_cast<size_t>(2 * std::max(half, int32_t{0}) + 1);
  std::vector<double> sum(count, 0.0);
  // Outwards from the centre by the plan's cosine recurrence; the profile is even.
  for (size_t j = 0; j < nodes; ++j) {
    const double w = plan.weight[j] * mtf_value(model, plan.node[j]);
    const double c1 = std::cos(2.0 * kPi * plan.node[j] * step);
    double previous = c1, current = 1.0;
    for (int32_t k = 0; k <= half; ++k) {
      sum[static_cast<size_t>(half + k)] += w * current;
      const double next = 2.0 * c1 * current - previous;
      previous = current;
      current = next;
    }
  }
  const bool dark = plan.shape.polarity == bar_polarity::dark_bars;
  for (int32_t k = 0; k <= half; ++k) {
    double& level = sum[static_cast<size_t>(half + k)];
    level = dark ? 1.0 - level : level;
    sum[static_cast<size_t>(half - k)] = level;
  }
  return sum;
}

bar_group_estimates predicted_bar_estimates(const bar_response_plan& plan, const mtf_cascade& model) {
  const std::vector<double> level = bar_profile_levels(plan, model);
  const bar_profile profile{level, {}, plan.first, plan.step};
  return estimate_bar_group(profile, plan.shape);
}

double estimate_value(const bar_group_estimates& e, bar_estimate_kind kind) {
  return kind == bar_estimate_kind::fundamental ? e.fundamental.value : e.peak_to_valley.value;
}

bar_group_response bar_response(const mtf_cascade& model, double frequency, int32_t bars,
                                bar_polarity polarity) {
  bar_group_response r;
  r.mtf = mtf_value(model, frequency);
  r.square_wave = square_wave_of(model, frequency);
  const bar_group_shape shape{frequency, bars, 0.0, polarity};
  r.estimates = predicted_bar_estimates(plan_bar_response(shape, model), model);
  return r;
}

}  // namespace core
