// Writing linear intensities (0 to 1) as a grey image: PNG, TIFF, PGM or DICOM (or an RGB PNG, for
// pictures drawn over an image), encoded with a gamma, the pitch recorded where the format can hold it;
// through a temporary file renamed into place, so a failed write leaves no half a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_rules.h"

namespace image {

enum class image_format { from_extension, png, tiff, pgm, dicom };
enum class tiff_compression { none, lzw, deflate };

struct image_to_write {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<float> value;  // row-major, linear, 0..1 (clipped); channels values a pixel
  int channels = 1;          // 1 grey; 3 red, green, blue (PNG only)
  image_format format = image_format::from_extension;
  int bits = 16;       // 8 or 16; 32 (float, written unencoded) for TIFF
  double gamma = 1.0;  // stored = value^(1/gamma); 1 = linear
  // PNG pHYs (pixels a metre), TIFF resolution (pixels a centimetre), DICOM PixelSpacing, a PGM
  // comment "# pitch_mm V".
  std::optional<double> pitch_mm;
  tiff_compression compression = tiff_compression::deflate;
};

// .png, .tif/.tiff, .pgm, .dcm (any case); unset for any other.
[[nodiscard]] std::optional<image_format> format_of_extension(std::string_view path);

// Unset on success; else one line naming the file and the cause.
[[nodiscard]] core::refusal write_image(const std::string& path, const image_to_write& image);

}  // namespace image
