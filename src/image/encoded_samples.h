// What every writer takes: the samples already encoded and quantised, row-major.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "image/write_image.h"

namespace image {

struct encoded_samples {
  int32_t width = 0;
  int32_t height = 0;
  int bits = 16;
  int channels = 1;            // 3: RGB, interleaved (PNG)
  std::vector<uint16_t> code;  // bits 8 or 16
  std::vector<float> real;     // bits 32 (TIFF)
  std::optional<double> pitch_mm;
  tiff_compression compression = tiff_compression::deflate;
};

}  // namespace image
