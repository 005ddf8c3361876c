// The one path from a file's samples to linear intensities, a piece of a row at a time, so that a
// reader holds no more than its row (or tile) buffer beside the image's floats: the size check a
// reader makes from its header, and the conversion (linearisation, channel, black level).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/linear_image.h"
#include "image/read_options.h"
#include "image/tone_curve.h"

namespace image {

struct sample_layout {
  int32_t width = 0;
  int32_t height = 0;
  int channels = 1;         // samples a pixel as stored, alpha included
  bool colour = false;      // the first three samples are red, green, blue
  int bits = 8;             // 8 (or fewer, expanded to 8), 16: unsigned; 32: float
  uint32_t max_code = 255;  // an integer sample's full scale (PGM's maxval)
  bool min_is_white = false;
  // DICOM: two's complement codes, and the rescale to modality values the default keeps (linear
  // whatever the bits).
  bool signed_codes = false;
  bool rescaled = false;
  double slope = 1.0;
  double intercept = 0.0;
  std::string default_text = "linear";  // the report's words when no curve is asked for
};

[[nodiscard]] int bytes_per_sample(const sample_layout& layout);
// Why the header's image is too large for the limits (or has no pixels), if it is.
[[nodiscard]] std::optional<std::string> size_refusal(const sample_layout& layout, const size_limits& limits);
// Why held bytes cannot hold the needed bytes of the header's samples even at the codec's best
// ratio (1 uncompressed, kDeflateRatio for deflate), if they cannot.
inline constexpr double kDeflateRatio = 1032.0;
[[nodiscard]] std::optional<std::string> held_refusal(const sample_layout& layout, double needed,
                                                      uint64_t held, double ratio);

class row_converter {
 public:
  // Allocates out.value (after size_refusal let the image through) and writes the report's
  // channel, linearisation and black level into out.info.
  row_converter(const sample_layout& layout, const read_options& options, linear_image& out);
  // count pixels from (x, y), their samples interleaved as stored.
  void put(int32_t y, int32_t x, int32_t count, const uint8_t* samples);
  void put(int32_t y, int32_t x, int32_t count, const uint16_t* samples);
  void put(int32_t y, int32_t x, int32_t count, const float* samples);
  // A float sample that is not finite, the first one met.
  [[nodiscard]] const std::optional<std::string>& problem() const { return problem_; }

 private:
  template <typename Sample, typename Linear>
  void mix(int32_t y, int32_t x, int32_t count, const Sample* samples, Linear linear);
  sample_layout layout_;
  tone_curve curve_;
  std::vector<float> lookup_;  // an integer code's linear value
  float weight_[3] = {1.0f, 0.0f, 0.0f};
  int used_ = 1;   // samples mixed: 1 or 3
  int first_ = 0;  // the first of them
  float black_ = 0.0f;
  std::vector<float>& value_;
  std::optional<std::string> problem_;
};

}  // namespace image
