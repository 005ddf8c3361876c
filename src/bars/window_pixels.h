// The pixels of a rotated rectangle (bars/binned_profile.h's profile_window), row by row.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bars/binned_profile.h"
#include "bars/image_view.h"

namespace bars {

// The x range [lo, hi] where |a x + b| <= h narrowed; empty (lo > hi) when none.
inline void narrow_range(double a, double b, double h, double& lo, double& hi) {
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > h) lo = 1.0, hi = 0.0;
    return;
  }
  double x1 = (-h - b) / a, x2 = (h - b) / a;
  if (x1 > x2) std::swap(x1, x2);
  lo = std::max(lo, x1);
  hi = std::min(hi, x2);
}

// take(x, y, across, along, value) for every stride-th pixel (in x and in y) whose centre lies in
// the window and on the image.
template <typename Take>
void for_window_pixels(image_view image, const profile_window& w, int32_t stride, Take&& take) {
  const double c = std::cos(w.angle_rad), s = std::sin(w.angle_rad);
  const double reach_x = std::fabs(c) * w.half_across + std::fabs(s) * w.half_along;
  const double reach_y = std::fabs(s) * w.half_across + std::fabs(c) * w.half_along;
  const auto y0 = static_cast<int32_t>(std::max(0.0, std::ceil(w.cy - reach_y)));
  const auto y1 = static_cast<int32_t>(std::min(image.height - 1.0, std::floor(w.cy + reach_y)));
  for (int32_t y = y0; y <= y1; y += stride) {
    const double dy = y - w.cy;
    double lo = w.cx - reach_x - 1.0, hi = w.cx + reach_x + 1.0;
    narrow_range(c, -w.cx * c + dy * s, w.half_across, lo, hi);
    narrow_range(-s, w.cx * s + dy * c, w.half_along, lo, hi);
    const auto x0 = static_cast<int32_t>(std::max(0.0, std::ceil(lo)));
    const auto x1 = static_cast<int32_t>(std::min(image.width - 1.0, std::floor(hi)));
    const float* row = image.value.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
    for (int32_t x = x0; x <= x1; x += stride) {
      const double dx = x - w.cx;
      take(x, y, dx * c + dy * s, -dx * s + dy * c, row[x]);
    }
  }
}

}  // namespace bars
