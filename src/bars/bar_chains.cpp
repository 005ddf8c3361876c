/*
 * Finds groups of evenly spaced bars in a one-dimensional profile. The levels are smoothed and
 * reduced to alternating minima and maxima, and that list is scanned twice, for dark bars among
 * the minima and then for bright ones among the maxima. A run must pass the spacing, period,
 * ground and balance tests to be reported. Positions stay in samples until a chain is filled in,
 * where first and step convert them.
 */
#include "bars/bar_chains.h"

#include <algorithm>
#include <cmath>

namespace bars {

namespace {

constexpr double kShortestPeriod = 2.5;  // pixels

struct extreme {
  double at;
  double level;
  bool maximum;
};

// The position of sample i's extreme refined by the parabola through it and its neighbours.
[[nodiscard]] double refined(std::span<const double> y, size_t i) {
  if (i == 0 || i + 1 >= y.size()) return static_cast<double>(i);
  const double d = y[i - 1] - 2.0 * y[i] + y[i + 1];
  if (d == 0.0) return static_cast<double>(i);
  // Levels 1, 3, 2 give d = -3 and a shift of 0.5 * (1 - 2) / -3 = 0.17 samples towards the higher
  // neighbour.
  return static_cast<double>(i) + std::clamp(0.5 * (y[i - 1] - y[i + 1]) / d, -0.5, 0.5);
}

// Confirms an extreme only once the profile has moved away from it by the prominence. While the
// mode is unknown both candidates are tracked, afterwards only the one that can come next, so
// maxima and minima alternate. A candidate still unconfirmed at the end is dropped.
[[nodiscard]] std::vector<extreme> extremes(std::span<const double> y, double prominence) {
  std::vector<extreme> out;
  enum { unknown, rising, falling } mode = unknown;
  size_t hi = 0, lo = 0;
  for (size_t i = 1; i < y.size(); ++i) {
    if (mode != falling && y[i] > y[hi]) hi = i;
    if (mode != rising && y[i] < y[lo]) lo = i;
    if (mode != falling && y[hi] - y[i] >= prominence) {
      out.push_back({refined(y, hi), y[hi], true});
      mode = falling;
      lo = i;
    } else if (mode != rising && y[i] - y[lo] >= prominence) {
      out.push_back({refined(y, lo), y[lo], false});
      mode = rising;
      hi = i;
    }
  }
  return out;
}

// The mean level over [from, to] (sample units), or NaN outside the profile.
[[nodiscard]] double mean_over(std::span<const double> y, double from, double to) {
  // Only whole samples inside the interval count: 2.3 to 5.7 averages samples 3, 4 and 5.
  const auto a = static_cast<int64_t>(std::ceil(from)), b = static_cast<int64_t>(std::floor(to));
  if (a < 0 || b >= static_cast<int64_t>(y.size()) || b < a) return std::nan("");
  double sum = 0.0;
  for (int64_t i = a; i <= b; ++i) sum += y[static_cast<size_t>(i)];
  return sum / static_cast<double>(b - a + 1);
}

}  // namespace

std::vector<bar_chain> find_bar_chains(std::span<const double> level, double first, double step,
                                       double noise) {
  std::vector<bar_chain> chains;
  const size_t n = level.size();
  if (n < 8) return chains;
  // A mean over two pixels (a trapezoid of 2 h samples, the ends' weight halved): it takes out the
  // ringing at the Nyquist frequency beside sharp edges, which would split a bar into extremes.
  const auto h = static_cast<int64_t>(std::max(1.0, std::round(1.0 / step)));
  std::vector<double> y(n);
  for (size_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (int64_t d = -h; d <= h; ++d) {
      const auto j = static_cast<size_t>(
          std::clamp<int64_t>(static_cast<int64_t>(i) + d, 0, static_cast<int64_t>(n) - 1));
      sum += (d == -h || d == h ? 0.5 : 1.0) * level[j];
    }
    y[i] = sum / static_cast<double>(2 * h);
  }
  const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
  // The tiny floor keeps the prominence above 0 for a flat, noise-free profile, where equal
  // samples would otherwise be confirmed as extremes.
  const double prominence = std::max({6.0 * noise, 0.03 * (*hi - *lo), 1e-9});
  const std::vector<extreme> e = extremes(y, prominence);

  for (const bool maxima : {false, true}) {
    std::vector<size_t> kind;  // indices into e of one kind
    for (size_t i = 0; i < e.size(); ++i)
      if (e[i].maximum == maxima) kind.push_back(i);
    size_t a = 0;
    while (a + 2 < kind.size()) {
      size_t b = a;
      while (b + 1 < kind.size()) {
        const double spacing = e[kind[b + 1]].at - e[kind[b]].at;
        // The mean covers the spacings accepted so far. With extremes at 10, 20, 30 and 43, the
        // last spacing of 13 is more than 20 % off the mean of 10, so the run ends at 30.
        const double mean = b > a ? (e[kind[b]].at - e[kind[a]].at) / static_cast<double>(b - a) : spacing;
        const double half = e[kind[b]].at + spacing / 2.0;
        const double other = e[kind[b] + 1].at;  // extremes alternate: the one between
        if (std::fabs(spacing - mean) > 0.2 * mean || std::fabs(other - half) > 0.25 * spacing) break;
        ++b;
      }
      const size_t count = b - a + 1;
      if (count < 3) {
        ++a;
        continue;
      }
      const double x0 = e[kind[a]].at, x1 = e[kind[b]].at;
      const double period = (x1 - x0) / static_cast<double>(count - 1);
      // Alternate pixels are the ringing a band-limited sharp edge makes at the Nyquist frequency.
      if (step * period < kShortestPeriod) {
        a = b;
        continue;
      }
      double bars_level = 0.0, gaps_level = 0.0;
      for (size_t k = a; k <= b; ++k) bars_level += e[kind[k]].level;
      for (size_t k = a; k < b; ++k) gaps_level += e[kind[k] + 1].level;
      bars_level /= static_cast<double>(count);
      gaps_level /= static_cast<double>(count - 1);
      const double middle = (bars_level + gaps_level) / 2.0;
      const double swing = std::fabs(bars_level - gaps_level);
      // Each flank window is half a period wide and centred one period past the outer bar: for
      // bars at 20, 30 and 40 they are 7.5 to 12.5 and 47.5 to 52.5. A window that leaves the
      // profile gives NaN, which fails both comparisons below and rejects the run.
      const double left = mean_over(y, x0 - 1.25 * period, x0 - 0.75 * period);
      const double right = mean_over(y, x1 + 0.75 * period, x1 + 1.25 * period);
      const double inside = mean_over(y, x0, x1);
      const bool ground = maxima ? (left < middle && right < middle) : (left > middle && right > middle);
      if (ground && std::fabs(inside - middle) <= 0.12 * swing) {
        bar_chain c;
        c.bars = static_cast<int32_t>(count);
        c.polarity = maxima ? core::bar_polarity::bright_bars : core::bar_polarity::dark_bars;
        c.centre = first + step * (x0 + x1) / 2.0;
        c.period = step * period;
        c.amplitude = swing;
        chains.push_back(c);
      }
      // The last bar of this run may also be the first of the next.
      a = b;
    }
  }
  return chains;
}

}  // namespace bars
