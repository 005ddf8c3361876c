// Grey samples already in memory (an array the Python module is handed), made linear by the
// readers' own conversion: the same curve, black level and size limits as a file of those samples.
#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "image/read_image.h"
#include "image/read_options.h"

namespace image {

// Row-major, width x height, one sample a pixel: 8- or 16-bit codes over their full scale (255,
// 65535), or floats as they are.
struct grey_samples {
  int32_t width = 0;
  int32_t height = 0;
  std::variant<std::span<const uint8_t>, std::span<const uint16_t>, std::span<const float>> value;
};

// The samples' linear image (format "array"); refused, with no name before the words, when the
// size is beyond options.limits or a float is not finite. The automatic curve is sRGB for 8-bit
// codes, as for a file.
[[nodiscard]] read_result linear_image_of(const grey_samples& samples, const read_options& options);

}  // namespace image
