#include "bars/binned_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bars/window_pixels.h"

namespace bars {

namespace {

struct sample {
  float offset;  // across, from its bin's centre
  float value;
};

struct robust_mean {
  double mean = 0.0;
  double error = 0.0;  // 0 for a single sample: filled in from the pooled spread
};

// The 10 % trimmed mean of values (reordered) and its standard error.
[[nodiscard]] robust_mean trimmed_mean(std::vector<double>& values) {
  const size_t n = values.size();
  robust_mean r;
  if (n == 0) return r;
  if (n == 1) {
    r.mean = values[0];
    return r;
  }
  std::sort(values.begin(), values.end());
  const size_t g = n / 10;
  double sum = 0.0;
  for (size_t i = g; i < n - g; ++i) sum += values[i];
  r.mean = sum / static_cast<double>(n - 2 * g);
  double wsum = 0.0;
  for (size_t i = 0; i < n; ++i) wsum += values[std::clamp(i, g, n - 1 - g)];
  const double wmean = wsum / static_cast<double>(n);
  double var = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double d = values[std::clamp(i, g, n - 1 - g)] - wmean;
    var += d * d;
  }
  var /= static_cast<double>(n - 1);
  const double kept = 1.0 - 2.0 * static_cast<double>(g) / static_cast<double>(n);
  r.error = std::sqrt(var) / (kept * std::sqrt(static_cast<double>(n)));
  return r;
}

// The smallest positive difference between two of the values (0 when all are one).
[[nodiscard]] double finest_step(const std::vector<sample>& samples) {
  std::vector<float> v(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) v[i] = samples[i].value;
  std::sort(v.begin(), v.end());
  double step = 0.0;
  for (size_t i = 1; i < v.size(); ++i) {
    const double d = static_cast<double>(v[i]) - v[i - 1];
    if (d > 0.0 && (step == 0.0 || d < step)) step = d;
  }
  return step;
}

[[nodiscard]] double lanczos(double x, double a) {
  if (std::fabs(x) >= a) return 0.0;
  if (std::fabs(x) < 1e-12) return 1.0;
  const double px = std::numbers::pi * x;
  return a * std::sin(px) * std::sin(px / a) / (px * px);
}

}  // namespace

binned_profile bin_profile(image_view image, const profile_window& w, double step) {
  binned_profile out;
  out.step = step;
  const double c = std::cos(w.angle_rad), s = std::sin(w.angle_rad);
  const double centre = w.cx * c + w.cy * s;
  const auto kmin = static_cast<int64_t>(std::ceil((centre - w.half_across) / step));
  const auto kmax = static_cast<int64_t>(std::floor((centre + w.half_across) / step));
  if (kmax - kmin < 4) return out;
  const auto bins = static_cast<size_t>(kmax - kmin + 1);

  // The rectangle's pixels, kept by bin (counted first, then placed).
  const double reach_x = std::fabs(c) * w.half_across + std::fabs(s) * w.half_along;
  const double reach_y = std::fabs(s) * w.half_across + std::fabs(c) * w.half_along;
  if (w.cy - reach_y < 0.0 || w.cy + reach_y > image.height - 1.0 || w.cx - reach_x < 0.0 ||
      w.cx + reach_x > image.width - 1.0)
    return out;
  std::vector<uint32_t> count(bins + 1, 0);
  const auto for_each_pixel = [&](auto&& take) {
    for_window_pixels(image, w, 1, [&](int32_t x, int32_t y, double, double, float v) {
      const double a = x * c + y * s;
      const int64_t k = std::clamp<int64_t>(std::llround(a / step), kmin, kmax);
      take(static_cast<size_t>(k - kmin), a - static_cast<double>(k) * step, v);
    });
  };
  for_each_pixel([&](size_t k, double, float) { ++count[k + 1]; });
  for (size_t k = 0; k < bins; ++k) count[k + 1] += count[k];
  std::vector<sample> samples(count[bins]);
  std::vector<uint32_t> fill(count.begin(), count.end() - 1);
  for_each_pixel([&](size_t k, double offset, float v) {
    samples[fill[k]++] = {static_cast<float>(offset), v};
  });

  // First pass: each bin's plain mean and mean offset.
  std::vector<double> mean(bins, 0.0), mean_offset(bins, 0.0);
  bool every_bin = true;
  for (size_t k = 0; k < bins; ++k) {
    const uint32_t n = count[k + 1] - count[k];
    if (n == 0) {
      every_bin = false;
      continue;
    }
    double sv = 0.0, so = 0.0;
    for (uint32_t i = count[k]; i < count[k + 1]; ++i) sv += samples[i].value, so += samples[i].offset;
    mean[k] = sv / n;
    mean_offset[k] = so / n;
  }

  out.first = static_cast<double>(kmin) * step - centre;
  out.level.assign(bins, 0.0);
  out.std_error.assign(bins, 0.0);
  std::vector<double> values;
  std::vector<uint32_t> counts(bins);
  for (size_t k = 0; k < bins; ++k) {
    counts[k] = count[k + 1] - count[k];
    if (counts[k] == 0) continue;
    double slope = 0.0, curvature = 0.0;
    if (every_bin && bins >= 3) {
      const size_t l = k == 0 ? 0 : (k + 1 == bins ? k - 2 : k - 1);
      const double xl = (static_cast<double>(l) * step) + mean_offset[l];
      const double xm = (static_cast<double>(l + 1) * step) + mean_offset[l + 1];
      const double xr = (static_cast<double>(l + 2) * step) + mean_offset[l + 2];
      const double d1 = (mean[l + 1] - mean[l]) / (xm - xl), d2 = (mean[l + 2] - mean[l + 1]) / (xr - xm);
      curvature = 2.0 * (d2 - d1) / (xr - xl);
      // the slope at this bin's centre of the parabola through the three
      const double xk = static_cast<double>(k) * step;
      slope = d1 + curvature * (xk - (xl + xm) / 2.0);
    }
    values.clear();
    for (uint32_t i = count[k]; i < count[k + 1]; ++i) {
      const double d = samples[i].offset;
      values.push_back(samples[i].value - slope * d - 0.5 * curvature * d * d);
    }
    const robust_mean m = trimmed_mean(values);
    out.level[k] = m.mean;
    out.std_error[k] = m.error;
  }

  // Every bin gets one error, the pooled spread (the median bin's) over the root of the mean
  // count: the noise along the bars is the same in every bin, and weights that differ from bin to
  // bin (a bin's own spread from a few pixels, or counts that beat with the pixel grid) would move
  // the fitted fundamental of a profile that is not a pure sine. It is never exactly 0 (the fit
  // weighs a level by its inverse variance, and a float image is exact to a few parts in 1e8).
  std::vector<double> spread;
  double pixels = 0.0, populated = 0.0;
  for (size_t k = 0; k < bins; ++k) {
    if (counts[k] >= 2) spread.push_back(out.std_error[k] * std::sqrt(static_cast<double>(counts[k])));
    if (counts[k] > 0) pixels += counts[k], populated += 1.0;
  }
  double pooled = 0.0;
  if (!spread.empty()) {
    std::nth_element(spread.begin(), spread.begin() + static_cast<std::ptrdiff_t>(spread.size() / 2),
                     spread.end());
    pooled = spread[spread.size() / 2];
  }
  double top = 1e-3;
  for (double l : out.level) top = std::max(top, std::fabs(l));
  // Below the noise, the rounding of the stored values: the finest step between the window's values
  // is at most the quantum they were stored in. Noise of a step or more dithers the rounding, which
  // then averages out along the bars with the noise; without it the pixels along a bar share one
  // rounding error (uniform over the step: step / root 12) that no averaging takes out.
  const double quantum = finest_step(samples);
  const double rounding = pooled < quantum ? quantum / std::sqrt(12.0) : 0.0;
  const double error =
      std::max({pooled / std::sqrt(pixels / std::max(populated, 1.0)), rounding, 2e-7 * top});
  std::fill(out.std_error.begin(), out.std_error.end(), error);
  if (every_bin) return out;

  // Some bins empty: resample the populated ones (at their mean positions) onto every centre.
  std::vector<double> at, level;
  for (size_t k = 0; k < bins; ++k) {
    if (counts[k] == 0) continue;
    at.push_back(static_cast<double>(k) * step + mean_offset[k]);
    level.push_back(out.level[k]);
  }
  if (at.size() < 4) {
    out.level.clear();
    out.std_error.clear();
    return out;
  }
  double gap = step;
  for (size_t j = 1; j < at.size(); ++j) gap = std::max(gap, at[j] - at[j - 1]);
  constexpr double kLobes = 8.0;
  const double widen = std::sqrt(gap / step);
  size_t from = 0;
  for (size_t k = 0; k < bins; ++k) {
    const double x = static_cast<double>(k) * step;
    while (from < at.size() && at[from] < x - kLobes * gap) ++from;
    double sw = 0.0, sv = 0.0;
    for (size_t j = from; j < at.size() && at[j] <= x + kLobes * gap; ++j) {
      const double wj = lanczos((at[j] - x) / gap, kLobes);
      sw += wj;
      sv += wj * level[j];
    }
    out.level[k] = sv / sw;
    out.std_error[k] = error * widen;
  }
  out.resampled = true;
  return out;
}

}  // namespace bars
