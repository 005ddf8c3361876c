// An RGB picture written as a PNG file with zlib alone (mtfcalc links no image library): 8 bits a
// channel, no filter, through a temporary file renamed into place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/input_rules.h"

namespace mtfcalc {

struct rgb_picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // row-major, three bytes a pixel
};

// Unset on success; else one line naming the file and the cause.
[[nodiscard]] core::refusal write_rgb_png(const std::string& path, const rgb_picture& picture);

}  // namespace mtfcalc
