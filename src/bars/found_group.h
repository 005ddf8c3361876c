// One group of parallel bars in an image, as found or as given, and a rectangle to be measured as
// one.
#pragma once

#include <cstdint>
#include <optional>

#include "core/bar_group_estimates.h"

namespace bars {

// Positions in pixels, x right and y down, pixel centres at integers. angle_deg is the direction
// across the bars (the direction the profile runs), from +x towards +y, in (-90, 90]: 0 for
// vertical bars, 90 for horizontal ones. length is the bars' extent across, (2 bars - 1) / (2
// cycles_per_pixel) for a found group; width their extent along.
struct found_group {
  double centre_x = 0.0;
  double centre_y = 0.0;
  double angle_deg = 0.0;
  int32_t bars = 0;
  double cycles_per_pixel = 0.0;
  double length = 0.0;
  double width = 0.0;
  core::bar_polarity polarity = core::bar_polarity::dark_bars;
};

// A rotated rectangle: centre (x, y), width across the bars (along angle_deg, as found_group's
// angle) and height along them. Frequency and bar count when known; else measured in it.
struct group_region {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  double angle_deg = 0.0;
  std::optional<double> cycles_per_pixel;
  std::optional<int32_t> bars;
};

}  // namespace bars
