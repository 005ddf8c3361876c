// An image as the measuring code sees it: one linear intensity a pixel, row by row, with what the
// file said about itself (for a report) and the pixel pitch when the file records one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace image {

enum class sample_kind { unsigned_integer, floating_point };

// What the file held and how it was made linear, in words a report can show as they are.
struct image_info {
  std::string format;       // "PNG", "TIFF", "PGM", "PPM", "DICOM"
  int bits_per_sample = 0;  // 8, 16 or 32 (a float); 1, 2, 4 for PNG's small greys
  sample_kind kind = sample_kind::unsigned_integer;
  int channels = 0;           // as stored, alpha included
  std::string photometric;    // "grey", "grey+alpha", "RGB", "RGBA", "MONOCHROME1", "min-is-white" ...
  std::string channel;        // "luminance (Rec. 709)", "grey", "red" ...: what the value is of
  std::string linearisation;  // "sRGB (8-bit default)", "gamma 2.2", "OECF table FILE" ...
  std::optional<double> black_level;  // subtracted from the linear values, if asked
  std::string pitch_source;           // where pitch_mm came from: "PNG pHYs", "DICOM PixelSpacing" ...
};

struct linear_image {
  int32_t width = 0;
  int32_t height = 0;
  // Row-major, value[y * width + x], linear intensity: 0 to 1 for integer files (their full
  // scale), the stored number for float files, the modality value (rescaled) for DICOM.
  std::vector<float> value;
  // Object-side millimetres per pixel, when the file records it.
  std::optional<double> pitch_mm;
  image_info info;
};

}  // namespace image
