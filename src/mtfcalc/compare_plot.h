// bar-mtf --compare --plot: the edge-method MTF (blue line) and the bar-target MTF (red: a line
// with its 5-95 % band shaded pink for fit, points with bars from 5 to 95 % for the others) on
// one frequency axis, the MTF from 0 to 1 (wider when a curve leaves it), grid lines at the
// axes' ticks with their numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "core/measurement_file.h"
#include "image/write_image.h"

namespace mtfcalc {

inline constexpr int32_t kPlotWidth = 640;
inline constexpr int32_t kPlotHeight = 400;
// Where the axes' frame lies in the picture.
inline constexpr int32_t kPlotLeft = 50, kPlotRight = 620, kPlotTop = 20, kPlotBottom = 360;

struct rgb {
  uint8_t r, g, b;
  bool operator==(const rgb&) const = default;
};
inline constexpr rgb kPlotBackground{255, 255, 255};
inline constexpr rgb kEdgeColour{0, 90, 200};
inline constexpr rgb kBarColour{200, 30, 30};
inline constexpr rgb kBandColour{250, 200, 200};
inline constexpr rgb kGridColour{210, 210, 210};
inline constexpr rgb kAxisColour{0, 0, 0};

struct bar_series {
  std::vector<double> freq, mtf, p5, p95;  // increasing freq
  bool curve = false;                      // fit: a curve with a band; else points
};

// The axes' ranges the picture uses.
struct plot_ranges {
  double x_high, y_low, y_high;
};
[[nodiscard]] plot_ranges ranges_of(const std::vector<core::measured_point>& edge, const bar_series& bars);
// The pixel of (f, m) in a picture of those ranges.
[[nodiscard]] int32_t plot_x(const plot_ranges& r, double f);
[[nodiscard]] int32_t plot_y(const plot_ranges& r, double m);

// An 8-bit RGB PNG of kPlotWidth x kPlotHeight, for image::write_image.
[[nodiscard]] image::image_to_write draw_comparison(const std::vector<core::measured_point>& edge,
                                                    const bar_series& bars);

}  // namespace mtfcalc
