// An image as the bar layer reads it: linear intensities (proportional to light), row-major, no
// file format. Pixel (x, y) is value[y * width + x]; its centre lies at the integer point (x, y),
// x to the right and y down.
#pragma once

#include <cstdint>
#include <span>

namespace bars {

struct image_view {
  std::span<const float> value;
  int32_t width = 0;
  int32_t height = 0;

  [[nodiscard]] float at(int32_t x, int32_t y) const {
    return value[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

}  // namespace bars
