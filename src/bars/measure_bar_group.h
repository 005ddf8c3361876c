// The two contrasts of a found group, measured on its profile and divided by the chart's
// modulation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bars/chart_levels.h"
#include "bars/found_group.h"
#include "bars/image_view.h"
#include "core/bar_group_estimates.h"

namespace bars {

// Where the chart's levels come from: by default the image (levels_near), else two regions, else
// an object modulation M (the chart's bars known to modulate by M: the levels are then the group's
// envelope times 1 +- M).
struct measure_options {
  std::optional<group_region> bright_region;  // with dark_region
  std::optional<group_region> dark_region;
  std::optional<double> object_modulation;
  double central_fraction = 0.6;  // of the bars' length, about their middle, that is measured
  int32_t workers = 1;            // measure_bar_groups' threads; 0 for every core
};

struct measured_group {
  found_group group;  // its centre refined across by the fitted fundamental
  core::bar_group_estimates estimates;
  chart_levels levels;
  double chart_modulation = 0.0;  // (bright - dark) / (bright + dark), or the given M
};

// The profile across the bars over the central part along them, binned at a quarter pixel
// (bin_profile), over the group's length across and at least half a period and two pixels past its
// bars, then core::estimate_bar_group with the chart's modulation, again about the centre its
// fundamental puts (centre_offset). Not measured (estimates.measured false, with the reason) when
// the window leaves the image or the levels cannot be found.
[[nodiscard]] measured_group measure_bar_group(image_view image, const found_group& group,
                                               const measure_options& options);

// Every group, by options.workers threads, the uniform areas found once for all.
[[nodiscard]] std::vector<measured_group> measure_bar_groups(image_view image,
                                                             std::span<const found_group> groups,
                                                             const measure_options& options);

}  // namespace bars
