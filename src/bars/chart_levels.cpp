/*
 * Finds the bright and dark levels of a chart, either from flat blocks of the image or from two
 * given rectangles. For the first way, find_uniform_areas is run once on the image and its block
 * map is then passed to levels_near for a group, which only reads it. levels_in_regions needs no
 * map and averages the pixels directly. Both ways return nothing unless both levels can be
 * measured.
 */
#include "bars/chart_levels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bars/window_pixels.h"
#include "core/model_kernel.h"

namespace bars {

namespace {

// With block means spanning 0.1 to 0.9 this allows a spread of 0.8 * 0.005 = 0.004 on top of the
// noise.
constexpr double kRangeShare = 0.005;

// Takes a copy because nth_element reorders it. The vector must not be empty; an even count gives
// the upper middle value, 3 for 1, 2, 3, 4.
[[nodiscard]] double median_of(std::vector<double> v) {
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

[[nodiscard]] std::optional<double> region_level(image_view image, const group_region& r) {
  const profile_window w{r.x, r.y, r.angle_deg * std::numbers::pi / 180.0, r.width / 2.0, r.height / 2.0};
  std::vector<double> values;
  for_window_pixels(image, w, 1, [&](int32_t, int32_t, double, double, float v) { values.push_back(v); });
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  // 25 values lose 2 at each end and 21 are averaged; below 10 values nothing is trimmed.
  const size_t g = values.size() / 10;
  double sum = 0.0;
  for (size_t i = g; i < values.size() - g; ++i) sum += values[i];
  return sum / static_cast<double>(values.size() - 2 * g);
}

}  // namespace

uniform_areas find_uniform_areas(image_view image, int32_t workers) {
  uniform_areas a;
  constexpr int32_t b = uniform_areas::kBlock;
  // Whole blocks only: an image 100 wide has 6 columns, and its last 4 pixels belong to no block.
  a.columns = image.width / b;
  a.rows = image.height / b;
  const size_t blocks = static_cast<size_t>(a.columns) * static_cast<size_t>(a.rows);
  a.mean.assign(blocks, 0.0f);
  a.uniform.assign(blocks, 0);
  std::vector<float> spread(blocks, 0.0f);
  core::for_sample_blocks(static_cast<size_t>(a.rows), workers, [&](size_t first, size_t last) {
    // The sums are local to the call, and it writes mean and spread only for its own rows, so
    // calls on separate row ranges do not touch each other's results.
    std::vector<double> s(static_cast<size_t>(a.columns)), ss(static_cast<size_t>(a.columns));
    for (size_t row = first; row < last; ++row) {
      std::fill(s.begin(), s.end(), 0.0);
      std::fill(ss.begin(), ss.end(), 0.0);
      for (size_t y = row * b; y < (row + 1) * b; ++y) {
        const float* p = image.value.data() + y * static_cast<size_t>(image.width);
        for (int32_t c = 0; c < a.columns; ++c) {
          double bs = 0.0, bss = 0.0;
          for (int32_t x = c * b; x < (c + 1) * b; ++x) bs += p[x], bss += static_cast<double>(p[x]) * p[x];
          s[static_cast<size_t>(c)] += bs;
          ss[static_cast<size_t>(c)] += bss;
        }
      }
      constexpr double n = b * b;
      for (int32_t c = 0; c < a.columns; ++c) {
        const double m = s[static_cast<size_t>(c)] / n;
        const size_t i = row * static_cast<size_t>(a.columns) + static_cast<size_t>(c);
        a.mean[i] = static_cast<float>(m);
        // For a flat block, rounding can bring the mean square just below the squared mean; the
        // max keeps the root from giving NaN.
        spread[i] = static_cast<float>(std::sqrt(std::max(0.0, ss[static_cast<size_t>(c)] / n - m * m)));
      }
    }
  });
  // The median and percentiles below need at least one block.
  if (blocks == 0) return a;
  const double noise = median_of(std::vector<double>(spread.begin(), spread.end()));
  // In a clean image the noise is nothing: what a uniform area then varies by is the ringing of
  // the edges around it, small against the chart's range (the 1st to the 99th percentile of the
  // blocks' means).
  std::vector<double> means(a.mean.begin(), a.mean.end());
  std::sort(means.begin(), means.end());
  // With 200 blocks this is means[198] - means[2], so a few extreme blocks do not stretch the
  // range.
  const double range = means[means.size() * 99 / 100] - means[means.size() / 100];
  for (size_t i = 0; i < blocks; ++i)
    a.uniform[i] = spread[i] <= 1.5 * noise + kRangeShare * range + 1e-4 * std::fabs(a.mean[i]) ? 1 : 0;
  return a;
}

std::optional<chart_levels> levels_near(const uniform_areas& areas, const found_group& group, double split) {
  constexpr int32_t b = uniform_areas::kBlock;
  const double angle = group.angle_deg * std::numbers::pi / 180.0;
  const double c = std::cos(angle), s = std::sin(angle);
  // One period plus one block: at 0.1 cycles per pixel, 10 + 16 = 26 pixels. The test below uses
  // block centres, and a block's corner is under 12 pixels from its centre, so kept blocks do not
  // overlap the group.
  const double margin = 1.0 / group.cycles_per_pixel + b;
  struct near_block {
    double distance;
    double mean;
  };
  std::vector<near_block> bright, dark;
  for (int32_t row = 0; row < areas.rows; ++row)
    for (int32_t col = 0; col < areas.columns; ++col) {
      const size_t i =
          static_cast<size_t>(row) * static_cast<size_t>(areas.columns) + static_cast<size_t>(col);
      if (!areas.uniform[i]) continue;
      // Pixel centres are at whole coordinates, so block 0, pixels 0 to 15, has its centre at 0.5
      // * 16 - 0.5 = 7.5.
      const double dx = (col + 0.5) * b - 0.5 - group.centre_x, dy = (row + 0.5) * b - 0.5 - group.centre_y;
      const double t = dx * c + dy * s, u = -dx * s + dy * c;
      if (std::fabs(t) < group.length / 2.0 + margin && std::fabs(u) < group.width / 2.0 + margin) continue;
      (areas.mean[i] > split ? bright : dark).push_back({std::hypot(dx, dy), areas.mean[i]});
    }
  // The level lambda below relies on this, as its indices need at least one block.
  if (bright.empty() || dark.empty()) return std::nullopt;
  const auto level = [](std::vector<near_block>& side, bool brighter) {
    const size_t n = std::min<size_t>(side.size(), 64);
    std::partial_sort(side.begin(), side.begin() + static_cast<std::ptrdiff_t>(n), side.end(),
                      [](const near_block& x, const near_block& y) { return x.distance < y.distance; });
    std::vector<double> means;
    for (size_t i = 0; i < n; ++i) means.push_back(side[i].mean);
    std::sort(means.begin(), means.end());
    const size_t half = (n + 1) / 2;
    // With 64 blocks the bright level is entry 48 and the dark one entry 15, mirror images in the
    // sorted order; a single block gives its own mean either way.
    return brighter ? means[n - half + half / 2] : means[(half - 1) / 2];
  };
  chart_levels l;
  l.bright = level(bright, true);
  l.dark = level(dark, false);
  l.source = "image";
  return l;
}

std::optional<chart_levels> levels_in_regions(image_view image, const group_region& bright,
                                              const group_region& dark) {
  const std::optional<double> b = region_level(image, bright), d = region_level(image, dark);
  if (!b || !d) return std::nullopt;
  return chart_levels{*b, *d, "regions"};
}

}  // namespace bars
