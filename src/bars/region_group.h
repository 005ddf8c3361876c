// A group given as a rectangle (--regions): measured exactly there.
#pragma once

#include <optional>

#include "bars/found_group.h"
#include "bars/image_view.h"

namespace bars {

// The group whose centre, angle, length (the region's width) and width (its height) are the
// region's. A missing frequency is the period of the run of bars in the region's profile (the
// longest run find_bar_chains sees, refined by fit_bar_template), a missing bar count that run's;
// with both given, the polarity is the sign of the fundamental at the region's centre. Nothing when
// the region is not inside the image or holds no run of three bars where one is needed. Measure
// it with measure_options' central_fraction 1 to take the whole rectangle along the bars.
[[nodiscard]] std::optional<found_group> group_in_region(image_view image, const group_region& region);

}  // namespace bars
