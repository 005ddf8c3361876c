// The profile across a group's bars, binned as the slanted-edge method bins: every pixel of a
// rotated rectangle projected onto the across axis, a quarter pixel a bin.
#pragma once

#include <vector>

#include "bars/image_view.h"
#include "core/bar_group_estimates.h"

namespace bars {

// The rectangle: centre (cx, cy), across direction angle_rad, |across| <= half_across and
// |along| <= half_along (pixel centres inside it are taken).
struct profile_window {
  double cx = 0.0;
  double cy = 0.0;
  double angle_rad = 0.0;
  double half_across = 0.0;
  double half_along = 0.0;
};

struct [[nodiscard]] binned_profile {
  std::vector<double> level;
  std::vector<double> std_error;
  double first = 0.0;  // the first bin's centre across, relative to the window's centre
  double step = 0.25;
  bool resampled = false;  // some bins were empty: every bin interpolated (see bin_profile)
  [[nodiscard]] core::bar_profile view() const { return {level, std_error, first, step}; }
};

// Bins lie on a grid of the absolute across coordinate x cos + y sin, so that at 0 and 90 degrees
// the pixels fall on bin centres. Each bin's level is a 10 % trimmed mean, its standard error the
// trimmed mean's (the winsorised spread along the bars over (1 - 0.2) root n). Where every bin
// holds pixels, each pixel is first carried to its bin's centre by the profile's slope and
// curvature there (from the neighbouring bins), so the bin reads the profile at its centre rather
// than its average over the bin. Where some are empty (the orientation lines pixels up along the
// bars: 0, 45, 90 degrees), the populated bins' levels at their mean positions are resampled onto
// every bin centre by a Lanczos (a = 4) kernel scaled to the widest gap between them, which is exact
// for a band-limited profile on a regular lattice; their standard errors are propagated and widened
// by the root of the bins per independent sample, since neighbouring bins then share pixels.
// Every bin carries one error, the pooled spread over the root of the mean count, never below the
// rounding of the stored values (step / root 12, the step the finest between the window's values)
// when the spread is below a step: a noiseless image is as exact as its stored values, not more.
// Empty (no level) when the window holds no pixel or runs off the image.
binned_profile bin_profile(image_view image, const profile_window& window, double step = 0.25);

}  // namespace bars
