#include "core/bar_group_estimates.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace core {

namespace {

// The fit's unknowns: cos and sin of the fundamental, then the envelope c0 + c1 u + c2 u^2 with u
// the position over the half extent (so the normal equations stay well conditioned).
constexpr int kUnknowns = 5;
constexpr int kCos = 0;
constexpr int kSin = 1;
constexpr int kLevel = 2;
// Nodes of the local mean over one period.
constexpr int kMeanNodes = 64;

// Every quantity below is linear in the levels, so it is kept as its weights over the samples: the
// ratio's uncertainty then follows exactly from the standard errors.
using weights = std::vector<double>;

[[nodiscard]] double weighted_sum(const weights& w, std::span<const double> level) {
  double sum = 0.0;
  for (size_t i = 0; i < w.size(); ++i) sum += w[i] * level[i];
  return sum;
}

// Inverts the normal matrix in place (Gauss-Jordan with partial pivoting); false when singular.
[[nodiscard]] bool invert(std::array<std::array<double, kUnknowns>, kUnknowns>& m) {
  std::array<std::array<double, kUnknowns>, kUnknowns> inv{};
  for (int i = 0; i < kUnknowns; ++i) inv[i][i] = 1.0;
  for (int col = 0; col < kUnknowns; ++col) {
    int pivot = col;
    for (int r = col + 1; r < kUnknowns; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    if (!(std::fabs(m[pivot][col]) > 1e-300)) return false;
    std::swap(m[pivot], m[col]);
    std::swap(inv[pivot], inv[col]);
    const double scale = 1.0 / m[col][col];
    for (int c = 0; c < kUnknowns; ++c) {
      m[col][c] *= scale;
      inv[col][c] *= scale;
    }
    for (int r = 0; r < kUnknowns; ++r) {
      if (r == col) continue;
      const double factor = m[r][col];
      if (factor == 0.0) continue;
      for (int c = 0; c < kUnknowns; ++c) {
        m[r][c] -= factor * m[col][c];
        inv[r][c] -= factor * inv[col][c];
      }
    }
  }
  m = inv;
  return true;
}

// The level at position x by four-point Lagrange interpolation: at the bars' centres, where the
// profile bends most, a straight line between samples would cut the peaks.
void add_interpolation(weights& w, double x, double first, double step, double factor) {
  const double t = (x - first) / step;
  const auto n = static_cast<int64_t>(w.size());
  int64_t base = static_cast<int64_t>(std::floor(t)) - 1;
  if (base < 0) base = 0;
  if (base > n - 4) base = n - 4;
  const double s = t - static_cast<double>(base);
  for (int j = 0; j < 4; ++j) {
    double lj = 1.0;
    for (int k = 0; k < 4; ++k)
      if (k != j) lj *= (s - k) / static_cast<double>(j - k);
    w[static_cast<size_t>(base + j)] += factor * lj;
  }
}

[[nodiscard]] bar_group_estimates refused(const char* why) {
  bar_group_estimates r;
  r.why = why;
  return r;
}

// value = numerator / denominator, both linear in the levels; its standard deviation by the
// first-order propagation of each level's standard error.
[[nodiscard]] bar_estimate ratio(const weights& numerator, const weights& denominator,
                                 const bar_profile& profile, double divisor) {
  const double n = weighted_sum(numerator, profile.level);
  const double d = weighted_sum(denominator, profile.level);
  bar_estimate e;
  e.value = n / d / divisor;
  if (!profile.std_error.empty()) {
    double variance = 0.0;
    for (size_t i = 0; i < numerator.size(); ++i) {
      const double g = (numerator[i] * d - n * denominator[i]) / (d * d);
      variance += g * g * profile.std_error[i] * profile.std_error[i];
    }
    e.uncertainty = std::sqrt(variance) / std::fabs(divisor);
  }
  return e;
}

}  // namespace

bar_group_estimates estimate_bar_group(const bar_profile& profile, const bar_group_shape& shape,
                                       double chart_modulation) {
  const size_t n = profile.level.size();
  if (shape.bars < 3) return refused("a bar group needs three bars or more");
  if (!(shape.frequency > 0.0) || !std::isfinite(shape.frequency))
    return refused("the group's frequency must be above 0");
  if (!(chart_modulation > 0.0) || !std::isfinite(chart_modulation))
    return refused("the chart's modulation must be above 0");
  if (!(profile.step > 0.0) || profile.step * shape.frequency > 0.25)
    return refused("the profile has fewer than four samples a period");
  if (!profile.std_error.empty() && profile.std_error.size() != n)
    return refused("the profile's standard errors do not match its levels");

  const double period = 1.0 / shape.frequency;
  const double half_extent = (2.0 * shape.bars - 1.0) * period / 4.0;
  const double last = profile.first + profile.step * static_cast<double>(n == 0 ? 0 : n - 1);
  if (n < 8 || profile.first > shape.centre - half_extent || last < shape.centre + half_extent)
    return refused("the profile does not cover the bar group");

  // The weighted normal equations over the samples inside the bars' extent.
  const double omega = 2.0 * std::numbers::pi * shape.frequency;
  std::vector<std::array<double, kUnknowns>> basis(n);
  std::vector<double> weight(n, 0.0);
  std::array<std::array<double, kUnknowns>, kUnknowns> normal{};
  for (size_t i = 0; i < n; ++i) {
    const double x = profile.first + profile.step * static_cast<double>(i) - shape.centre;
    if (std::fabs(x) > half_extent) continue;
    double w = 1.0;
    if (!profile.std_error.empty()) {
      const double s = profile.std_error[i];
      w = s > 0.0 && std::isfinite(s) ? 1.0 / (s * s) : 0.0;
    }
    const double u = x / half_extent;
    basis[i] = {std::cos(omega * x), std::sin(omega * x), 1.0, u, u * u};
    weight[i] = w;
    for (int r = 0; r < kUnknowns; ++r)
      for (int c = 0; c < kUnknowns; ++c) normal[r][c] += w * basis[i][r] * basis[i][c];
  }
  if (!invert(normal)) return refused("the profile's samples do not determine the fit");

  // coefficient[k] = sum_i solve[k][i] level[i]
  std::array<weights, kUnknowns> solve;
  for (auto& s : solve) s.assign(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    if (weight[i] == 0.0) continue;
    for (int k = 0; k < kUnknowns; ++k) {
      double sum = 0.0;
      for (int c = 0; c < kUnknowns; ++c) sum += normal[k][c] * basis[i][c];
      solve[k][i] = sum * weight[i];
    }
  }
  const double envelope_level = weighted_sum(solve[kLevel], profile.level);
  if (!(envelope_level > 0.0)) return refused("the group's mean level is not above zero");

  // The bars darken (or brighten) the centre for odd N; for even N a gap lies there.
  const bool dark = shape.polarity == bar_polarity::dark_bars;
  const double centre_bar_sign = (shape.bars % 2 == 1) ? 1.0 : -1.0;
  const double cos_sign = (dark ? -1.0 : 1.0) * centre_bar_sign;

  // Peak to valley: the levels at the gaps' and the inner bars' centres, each less the profile's
  // mean over the period about it. That local mean is the group's envelope without its
  // fundamental: flat at the middle level for sharp bars of either polarity, and following the
  // blurred group's dip, which a fitted curve would bend into the bars.
  weights gaps(n, 0.0);
  weights bars(n, 0.0);
  weights gap_means(n, 0.0);
  weights bar_means(n, 0.0);
  const double middle = (shape.bars - 1) / 2.0;
  auto add_point = [&](weights& level, weights& mean, double x, double factor) {
    add_interpolation(level, x, profile.first, profile.step, factor);
    // Midpoint rule over the period; its nodes fall symmetrically about a sharp bar's edges.
    for (int j = 0; j < kMeanNodes; ++j) {
      const double t = x + period * ((j + 0.5) / kMeanNodes - 0.5);
      add_interpolation(mean, t, profile.first, profile.step, factor / kMeanNodes);
    }
  };
  for (int k = 1; k + 1 < shape.bars; ++k)
    add_point(bars, bar_means, shape.centre + (k - middle) * period, 1.0 / (shape.bars - 2));
  for (int j = 0; j + 1 < shape.bars; ++j)
    add_point(gaps, gap_means, shape.centre + (j + 0.5 - middle) * period, 1.0 / (shape.bars - 1));
  const weights& brighter = dark ? gaps : bars;
  const weights& darker = dark ? bars : gaps;
  const weights& brighter_mean = dark ? gap_means : bar_means;
  const weights& darker_mean = dark ? bar_means : gap_means;
  // (Imax - Imin) / (Imax + Imin) with both referred to their local means: the difference of the
  // residuals over twice the mean envelope.
  weights numerator(n), denominator(n);
  for (size_t i = 0; i < n; ++i) {
    numerator[i] = (brighter[i] - brighter_mean[i]) - (darker[i] - darker_mean[i]);
    denominator[i] = brighter_mean[i] + darker_mean[i];
  }
  if (!(weighted_sum(denominator, profile.level) > 0.0))
    return refused("the group's mean level is not above zero");

  bar_group_estimates r;
  r.measured = true;
  r.envelope_level = envelope_level;
  r.peak_to_valley = ratio(numerator, denominator, profile, chart_modulation);
  weights fundamental(n);
  for (size_t i = 0; i < n; ++i) fundamental[i] = cos_sign * solve[kCos][i];
  r.fundamental = ratio(fundamental, solve[kLevel], profile, chart_modulation * 4.0 / std::numbers::pi);
  const double a_cos = weighted_sum(solve[kCos], profile.level);
  const double a_sin = weighted_sum(solve[kSin], profile.level);
  if (a_cos != 0.0) r.centre_offset = std::atan(a_sin / a_cos) / omega;
  return r;
}

}  // namespace core
