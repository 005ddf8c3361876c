/*
 * Measures the contrasts of given groups, each from a single profile. measure_one runs the
 * estimator twice on that profile: first without a modulation, for the centre and the envelope
 * level, then about that centre with the chart's modulation. The chart's levels are settled
 * between the two passes, since some of their sources need the first envelope level. For many
 * groups the uniform areas are found once, before the threads start, and shared by them.
 */
#include "bars/measure_bar_group.h"

#include <cmath>
#include <numbers>

#include "bars/binned_profile.h"
#include "core/model_kernel.h"

namespace bars {

namespace {

[[nodiscard]] measured_group not_measured(const found_group& g, const char* why) {
  measured_group m;
  m.group = g;
  m.estimates.why = why;
  return m;
}

[[nodiscard]] measured_group measure_one(image_view image, const found_group& group,
                                         const measure_options& options, const uniform_areas* areas) {
  // Written as !(x > 0) so that a NaN frequency is refused too.
  if (!(group.cycles_per_pixel > 0.0) || group.bars < 3)
    return not_measured(group, "not a group of three bars or more");
  const double angle = group.angle_deg * std::numbers::pi / 180.0;
  const double period = 1.0 / group.cycles_per_pixel;
  const double half_extent = (2.0 * group.bars - 1.0) * period / 4.0;
  // For 3 bars at a period of 20 the half width across is at least 25 + 10 = 35; below a period of
  // 4 the margin stays at 2 pixels.
  const profile_window window{group.centre_x, group.centre_y, angle,
                              std::max(group.length / 2.0, half_extent + std::max(period / 2.0, 2.0)),
                              options.central_fraction * group.width / 2.0};
  const binned_profile profile = bin_profile(image, window);
  if (profile.level.empty()) return not_measured(group, "the group's window leaves the image");

  core::bar_group_shape shape{group.cycles_per_pixel, group.bars, 0.0, group.polarity};
  core::bar_group_estimates first = core::estimate_bar_group(profile.view(), shape);
  if (!first.measured) {
    measured_group m = not_measured(group, "");
    // The estimator's own result replaces the empty reason.
    m.estimates = first;
    return m;
  }
  shape.centre = first.centre_offset;

  measured_group m;
  m.group = group;
  m.group.centre_x += std::cos(angle) * first.centre_offset;
  m.group.centre_y += std::sin(angle) * first.centre_offset;
  if (options.object_modulation) {
    const double e = first.envelope_level, mod = *options.object_modulation;
    // An envelope of 0.5 and a modulation of 0.8 give levels of 0.9 and 0.1.
    m.levels = {e * (1.0 + mod), e * (1.0 - mod), "object modulation"};
    m.chart_modulation = mod;
  } else {
    // One region without the other is not used; the levels then come from the uniform areas.
    std::optional<chart_levels> levels;
    if (options.bright_region && options.dark_region)
      levels = levels_in_regions(image, *options.bright_region, *options.dark_region);
    else if (areas)
      levels = levels_near(*areas, group, first.envelope_level);
    if (!levels) return not_measured(group, "the chart's bright and dark levels were not found");
    m.levels = *levels;
    m.chart_modulation = (levels->bright - levels->dark) / (levels->bright + levels->dark);
  }
  m.estimates = core::estimate_bar_group(profile.view(), shape, m.chart_modulation);
  return m;
}

// Has to mirror the choice of levels in measure_one: if it said no where the areas are needed, the
// null pointer would leave the group unmeasured.
[[nodiscard]] bool needs_areas(const measure_options& options) {
  return !options.object_modulation && !(options.bright_region && options.dark_region);
}

}  // namespace

measured_group measure_bar_group(image_view image, const found_group& group, const measure_options& options) {
  if (!needs_areas(options)) return measure_one(image, group, options, nullptr);
  const uniform_areas areas = find_uniform_areas(image, 1);
  return measure_one(image, group, options, &areas);
}

std::vector<measured_group> measure_bar_groups(image_view image, std::span<const found_group> groups,
                                               const measure_options& options) {
  const int32_t workers = options.workers == 0 ? core::available_cores() : std::max(1, options.workers);
  std::optional<uniform_areas> areas;
  if (needs_areas(options) && !groups.empty()) areas = find_uniform_areas(image, workers);
  // Sized beforehand, so that the threads fill separate elements and the order of groups is kept.
  std::vector<measured_group> out(groups.size());
  core::for_sample_blocks(groups.size(), workers, [&](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
      out[i] = measure_one(image, groups[i], options, areas ? &*areas : nullptr);
  });
  return out;
}

}  // namespace bars
