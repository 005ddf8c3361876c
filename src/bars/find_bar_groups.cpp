/*
 * Looks for bar groups in two stages: a cheap search on a pyramid, then an exact check on the full
 * image. On each level, blocks with strong, parallel gradients are joined into candidates whose
 * windows are already in full-image pixels. The candidates are then checked in parallel, each
 * filling its own slot, with the noise measured on the first level. A serial merge in candidate
 * order and a sort follow, so the thread count does not change the result.
 */
#include "bars/find_bar_groups.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "bars/bar_chains.h"
#include "bars/group_refinement.h"
#include "bars/structure_blocks.h"
#include "bars/window_pixels.h"
#include "core/model_kernel.h"

namespace bars {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int32_t kBlock = 8;
constexpr int32_t kLevels = 6;

struct candidate {
  profile_window window;  // on the full image
  int32_t level = 0;
};

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
[[nodiscard]] double median_of(std::vector<double> v) {
  if (v.empty()) return 0.0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

// The candidates of one level: connected blocks of parallel gradients above the noise.
void level_candidates(const block_map& map, int32_t level, double floor, std::vector<candidate>& out) {
  const double pixels = static_cast<double>(map.size) * map.size;
  std::vector<double> energy(map.block.size());
  for (size_t i = 0; i < map.block.size(); ++i) energy[i] = (map.block[i].xx + map.block[i].yy) / pixels;
  const double noise = median_of(energy);
  // In a noiseless image the median can be 0; the floor then keeps faint gradients from passing.
  const double threshold = std::max(12.0 * noise, floor);
  std::vector<double> orientation(map.block.size(), 0.0);
  std::vector<char> active(map.block.size(), 0);
  for (size_t i = 0; i < map.block.size(); ++i) {
    if (energy[i] <= threshold) continue;
    // Noise adds equally to xx and yy on average and nothing to xy, so half of it comes off each.
    // With xx = 4, yy = 1 and xy = 0 left, the coherence is 3 / 5 = 0.6 and the block stays.
    const double xx = std::max(0.0, map.block[i].xx / pixels - noise / 2.0);
    const double yy = std::max(0.0, map.block[i].yy / pixels - noise / 2.0);
    const double xy = map.block[i].xy / pixels;
    const double coherence = std::hypot(xx - yy, 2.0 * xy) / std::max(xx + yy, 1e-30);
    if (coherence < 0.55) continue;
    active[i] = 1;
    orientation[i] = 0.5 * std::atan2(2.0 * xy, xx - yy);
  }
  const double scale = std::ldexp(1.0, level);  // level pixels to full-image pixels
  std::vector<size_t> stack, members;
  // Flood fill: 0 is a block out of play, 1 one still free, 2 one already taken. Marking a block
  // when it is pushed, not when it is popped, keeps it from entering the stack twice.
  for (size_t seed = 0; seed < active.size(); ++seed) {
    if (active[seed] != 1) continue;
    active[seed] = 2;
    stack.assign(1, seed);
    members.clear();
    double sxx = 0.0, sxy = 0.0, syy = 0.0;
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      members.push_back(i);
      sxx += map.block[i].xx, sxy += map.block[i].xy, syy += map.block[i].yy;
      const auto col = static_cast<int32_t>(i % static_cast<size_t>(map.columns));
      const auto row = static_cast<int32_t>(i / static_cast<size_t>(map.columns));
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t c = col + dx, r = row + dy;
          if (c < 0 || r < 0 || c >= map.columns || r >= map.rows) continue;
          const size_t j = static_cast<size_t>(r) * static_cast<size_t>(map.columns) + static_cast<size_t>(c);
          if (active[j] != 1) continue;
          // Orientations repeat after half a turn: 88 and -88 degrees are 4 apart, not 176. The
          // comparison is with the neighbour, not the seed, so a curved component may turn by more
          // than 20 degrees in all.
          double d = std::fabs(orientation[j] - orientation[i]);
          d = std::min(d, kPi - d);
          if (d > 20.0 * kPi / 180.0) continue;
          active[j] = 2;
          stack.push_back(j);
        }
    }
    const double angle = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
    const double c = std::cos(angle), s = std::sin(angle);
    double t0 = 1e300, t1 = -1e300, s0 = 1e300, s1 = -1e300;
    for (size_t i : members) {
      // Pixel centres are integers, hence the - 0.5: the first block's centre is 3.5 at level 0
      // (pixels 0 to 7) and 7.5 at level 1 (pixels 0 to 15).
      const double x =
          ((static_cast<double>(i % static_cast<size_t>(map.columns)) + 0.5) * map.size) * scale - 0.5;
      const double y =
          ((static_cast<double>(i / static_cast<size_t>(map.columns)) + 0.5) * map.size) * scale - 0.5;
      const double t = x * c + y * s, u = -x * s + y * c;
      t0 = std::min(t0, t), t1 = std::max(t1, t), s0 = std::min(s0, u), s1 = std::max(s1, u);
    }
    const double block = map.size * scale;
    const double tc = (t0 + t1) / 2.0, uc = (s0 + s1) / 2.0;
    candidate k;
    k.level = level;
    // The extents run between block centres, so half a block reaches the blocks' edges; the three
    // more across take in ground beside the outer bars. One block at level 0 gives half sizes of
    // 28 across and 4 along. The middle is turned back from the rotated frame to x and y.
    k.window = {tc * c - uc * s, tc * s + uc * c, angle, (t1 - t0) / 2.0 + 3.5 * block,
                (s1 - s0) / 2.0 + 0.5 * block};
    out.push_back(k);
  }
}

// The pixel noise (standard deviation) from the full image's median block: a gradient of
// independent noise of deviation sigma has a mean square of 4 sigma^2 in each direction.
[[nodiscard]] double pixel_noise(const block_map& map) {
  std::vector<double> energy(map.block.size());
  const double pixels = static_cast<double>(map.size) * map.size;
  for (size_t i = 0; i < map.block.size(); ++i) energy[i] = (map.block[i].xx + map.block[i].yy) / pixels;
  // The median keeps the bars out of the estimate as long as they fill less than half of the
  // blocks.
  return std::sqrt(median_of(energy) / 8.0);
}

// The plain-mean profile across the window.
struct window_profile {
  std::vector<double> level;
  std::vector<double> count;
  double first = 0.0;
  double step = 1.0;
};

[[nodiscard]] window_profile profile_of(image_view image, const profile_window& w, double step,
                                        int32_t stride) {
  window_profile p;
  p.step = step;
  const auto bins = static_cast<size_t>(std::ceil(2.0 * w.half_across / step)) + 1;
  p.first = -w.half_across + step / 2.0;
  p.level.assign(bins, 0.0), p.count.assign(bins, 0.0);
  for_window_pixels(image, w, stride, [&](int32_t, int32_t, double t, double, float v) {
    const auto j = std::min(bins - 1, static_cast<size_t>((t + w.half_across) / step));
    p.level[j] += v, p.count[j] += 1.0;
  });
  auto& l = p.level;
  const auto& n = p.count;
  for (size_t j = 0; j < bins; ++j)
    if (n[j] > 0.0) l[j] /= n[j];
  // Empty bins (pixels line up at some angles) by linear interpolation.
  size_t last = bins;
  // last == bins means that no filled bin has been met yet. Bins before the first filled one copy
  // it, and those after the last filled one copy that. Between 10 in bin 2 and 16 in bin 5, bins 3
  // and 4 become 12 and 14.
  for (size_t j = 0; j < bins; ++j) {
    if (n[j] == 0.0) continue;
    if (last == bins)
      for (size_t i = 0; i < j; ++i) l[i] = l[j];
    else
      for (size_t i = last + 1; i < j; ++i)
        l[i] = l[last] + (l[j] - l[last]) * static_cast<double>(i - last) / static_cast<double>(j - last);
    last = j;
  }
  if (last == bins) return {};
  for (size_t i = last + 1; i < bins; ++i) l[i] = l[last];
  return p;
}

// The groups one candidate holds.
void verify(image_view image, const candidate& k, double noise, std::vector<found_group>& out) {
  // Bin and stride grow with the level: level 3 has a scale of 8, so both are 4 full-image pixels,
  // while levels 0 and 1 keep a stride of 1.
  const double scale = std::ldexp(1.0, k.level);
  const double step = 0.5 * scale;
  const int32_t stride = std::max<int32_t>(1, static_cast<int32_t>(scale / 2.0));
  const window_profile p = profile_of(image, k.window, step, stride);
  if (p.level.empty()) return;
  double per_bin = 0.0;
  for (double n : p.count) per_bin += n;
  per_bin /= static_cast<double>(p.count.size());
  // A mean of n pixels has a noise of noise / sqrt(n): 16 pixels a bin leave a quarter.
  const double bin_noise = noise / std::sqrt(std::max(per_bin, 1.0));
  const double c = std::cos(k.window.angle_rad), s = std::sin(k.window.angle_rad);
  for (const bar_chain& chain : find_bar_chains(p.level, p.first, p.step, bin_noise)) {
    found_group g;
    g.centre_x = k.window.cx + c * chain.centre;
    g.centre_y = k.window.cy + s * chain.centre;
    g.angle_deg = k.window.angle_rad * 180.0 / kPi;
    g.bars = chain.bars;
    g.cycles_per_pixel = 1.0 / chain.period;
    g.polarity = chain.polarity;
    // The blocks may stop short of the bars' ends, so the search gets one more period. length and
    // width are still 0 here; refine_group sets them.
    if (const std::optional<found_group> r =
            refine_group(image, g, k.window.half_along + chain.period, noise))
      out.push_back(*r);
  }
}

[[nodiscard]] bool same_group(const found_group& a, const found_group& b) {
  double d = std::fabs(a.angle_deg - b.angle_deg);
  d = std::min(d, 180.0 - d);
  // Half the smallest side of the two groups: 40 x 30 and 36 x 24 must have centres less than 12
  // pixels apart.
  const double reach = 0.5 * std::min({a.length, a.width, b.length, b.width});
  return d < 15.0 && std::hypot(a.centre_x - b.centre_x, a.centre_y - b.centre_y) < reach &&
         std::fabs(a.cycles_per_pixel / b.cycles_per_pixel - 1.0) < 0.15;
}

}  // namespace

std::vector<found_group> find_bar_groups(image_view image, const find_options& options) {
  const int32_t workers = options.workers == 0 ? core::available_cores() : std::max(1, options.workers);
  std::vector<found_group> groups;
  if (image.width < 16 || image.height < 16) return groups;

  // The image's range, for the floor of what counts as a gradient in a noiseless image.
  float lo = image.value[0], hi = image.value[0];
  for (size_t i = 0; i < image.value.size(); i += 61)
    lo = std::min(lo, image.value[i]), hi = std::max(hi, image.value[i]);
  const double floor = 4e-6 * static_cast<double>(hi - lo) * static_cast<double>(hi - lo);

  std::vector<candidate> candidates;
  double noise = 0.0;
  {
    std::vector<float> level_pixels;
    image_view level = image;
    // A level needs 32 pixels a side: a 100 x 100 image is searched at 100 and 50, and 25 ends the
    // loop.
    for (int32_t k = 0; k < kLevels && level.width >= 4 * kBlock && level.height >= 4 * kBlock; ++k) {
      const block_map map = block_structure(level, kBlock, workers);
      if (k == 0) noise = pixel_noise(map);
      level_candidates(map, k, floor, candidates);
      std::vector<float> next = half_image(level, workers);
      // half_image reads the old buffer through level, so the swap comes after it, and level must
      // be pointed at the new pixels before the old ones die with next.
      level_pixels.swap(next);
      level = {level_pixels, level.width / 2, level.height / 2};
    }
  }

  std::vector<std::vector<found_group>> found(candidates.size());
  core::for_sample_blocks(candidates.size(), workers, [&](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) verify(image, candidates[i], noise, found[i]);
  });
  // Finer levels come first. A later find of the same group replaces the kept one when it has more
  // bars, or as many and a greater width.
  for (auto& f : found)
    for (const found_group& g : f) {
      bool seen = false;
      for (found_group& kept : groups) {
        if (!same_group(kept, g)) continue;
        seen = true;
        if (g.bars > kept.bars || (g.bars == kept.bars && g.width > kept.width)) kept = g;
        break;
      }
      if (!seen) groups.push_back(g);
    }
  std::sort(groups.begin(), groups.end(), [](const found_group& a, const found_group& b) {
    if (a.cycles_per_pixel != b.cycles_per_pixel) return a.cycles_per_pixel < b.cycles_per_pixel;
    if (a.centre_y != b.centre_y) return a.centre_y < b.centre_y;
    return a.centre_x < b.centre_x;
  });
  return groups;
}

}  // namespace bars
