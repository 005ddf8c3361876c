/*
 * Checks a header's claimed size and converts stored samples to linear floats in the output image.
 * A reader calls size_refusal and, where it knows the bytes held, held_refusal before it builds a
 * row_converter, whose constructor allocates the pixels. Integer samples go through a table
 * computed once for every possible code, float samples through the curve one by one; both end in
 * mix, which picks or weighs the channels and subtracts the black level.
 */
#include "image/sample_rows.h"

#include <cmath>
#include <limits>

namespace image {

namespace {

// Rec. 709 luminance of linear red, green and blue.
constexpr float kRec709[3] = {0.2126f, 0.7152f, 0.0722f};

const char* channel_name(channel_choice channel) {
  switch (channel) {
    case channel_choice::red:
      return "red";
    case channel_choice::green:
      return "green";
    case channel_choice::blue:
      return "blue";
    case channel_choice::luminance:
      break;
  }
  return "luminance (Rec. 709)";
}

// A linear value as a float: beyond the float's range an infinity, which a cast would not promise.
float narrowed(double value) {
  // A NaN fails both comparisons and stays a NaN through the cast.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace

int bytes_per_sample(const sample_layout& layout) {
  return layout.bits <= 8 ? 1 : layout.bits <= 16 ? 2 : 4;
}

std::optional<std::string> size_refusal(const sample_layout& layout, const size_limits& limits) {
  const std::string size = std::to_string(layout.width) + " x " + std::to_string(layout.height);
  if (layout.width <= 0 || layout.height <= 0) return "has no pixels (" + size + ")";
  // Widened before multiplying: 50000 x 50000 is 2.5 billion, beyond 32 bits.
  const int64_t pixels = int64_t{layout.width} * layout.height;
  if (pixels > limits.max_pixels)
    return "is " + size + " pixels, more than the limit of " + std::to_string(limits.max_pixels);
  // Both limits matter. At the defaults 20000 x 10000 pixels just pass the first; with three
  // 16-bit channels they take 1.2 billion bytes and pass, with three float channels 2.4 billion
  // and are refused.
  const int64_t bytes = pixels * layout.channels * bytes_per_sample(layout);
  if (bytes > limits.max_bytes)
    return "is " + size + " pixels of " + std::to_string(bytes) + " bytes, more than the limit of " +
           std::to_string(limits.max_bytes) + " bytes";
  return std::nullopt;
}

std::optional<std::string> held_refusal(const sample_layout& layout, double needed, uint64_t held,
                                        double ratio) {
  // For 1000 x 1000 grey 8-bit pixels in deflate, 968 bytes could give at most 998,976 and are
  // refused; 969 could give 1,000,008 and pass. Passing does not prove the data complete.
  if (needed <= static_cast<double>(held) * ratio) return std::nullopt;
  return "is cut short: its header claims " + std::to_string(layout.width) + " x " +
         std::to_string(layout.height) + " pixels, more than its " + std::to_string(held) +
         " bytes of data can hold";
}

// The converter keeps a reference to out.value, so out must outlive it and the vector must not be
// resized while rows are being put.
row_converter::row_converter(const sample_layout& layout, const read_options& options, linear_image& out)
    : layout_(layout),
      curve_(options.curve, layout.bits <= 8 && !layout.rescaled, layout.default_text),
      value_(out.value) {
  out.width = layout.width;
  out.height = layout.height;
  out.value.assign(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 0.0f);
  out.info.linearisation = curve_.description();
  out.info.black_level = options.black_level;
  black_ = static_cast<float>(options.black_level.value_or(0.0));
  if (!layout.colour) {
    out.info.channel = "grey";
  } else {
    out.info.channel = channel_name(options.channel);
    if (options.channel == channel_choice::luminance) {
      used_ = 3;
      for (int i = 0; i < 3; ++i) weight_[i] = kRec709[i];
    } else {
      first_ = options.channel == channel_choice::red ? 0 : options.channel == channel_choice::green ? 1 : 2;
    }
  }
  if (layout.bits > 16) return;
  // One entry for each value the sample type can take, so the lookups in put need no range check,
  // even for codes above max_code.
  lookup_.resize(layout.bits <= 8 ? 256 : 65536);
  const double full = layout.max_code;
  for (size_t code = 0; code < lookup_.size(); ++code) {
    // For signed codes the table is still indexed by the unsigned pattern: entry 65535 holds the
    // value for -1.
    const double stored = layout.signed_codes
                              ? static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(code)))
                              : static_cast<double>(code);
    // Inverted before the curve: with a full scale of 255, code 0 becomes 255 and so linear 1.
    const double shown = layout.min_is_white ? full - stored : stored;
    double linear = 0.0;
    // Rescaled data keeps its own units: slope 1 and intercept -1024 turn code 1000 into -24.
    // Other data is scaled by max_code, so 255 of 255 becomes 1. A chosen curve is given both the
    // scaled value and the stored code.
    if (curve_.is_default_linear())
      linear = layout.rescaled ? layout.slope * shown + layout.intercept : shown / full;
    else
      linear = curve_(shown / full, stored);
    lookup_[code] = narrowed(linear);
  }
}

// Writes count pixels starting at y * width + x, without bounds checks: the piece must lie inside
// the image. Samples advance by all stored channels, so an alpha is stepped over. The black level
// comes off after linearisation and mixing, and results below zero are kept.
template <typename Sample, typename Linear>
void row_converter::mix(int32_t y, int32_t x, int32_t count, const Sample* samples, Linear linear) {
  float* to = value_.data() + static_cast<size_t>(y) * static_cast<size_t>(layout_.width) + x;
  const int step = layout_.channels;
  const Sample* from = samples + first_;
  if (used_ == 1) {
    for (int32_t i = 0; i < count; ++i, from += step) to[i] = linear(from[0]) - black_;
  } else {
    for (int32_t i = 0; i < count; ++i, from += step)
      to[i] =
          weight_[0] * linear(from[0]) + weight_[1] * linear(from[1]) + weight_[2] * linear(from[2]) - black_;
  }
}

// The overload must match the layout's bits: this one needs the 256-entry table, the 16-bit one
// the table of 65536.
void row_converter::put(int32_t y, int32_t x, int32_t count, const uint8_t* samples) {
  const float* lookup = lookup_.data();
  mix(y, x, count, samples, [lookup](uint8_t code) { return lookup[code]; });
}

void row_converter::put(int32_t y, int32_t x, int32_t count, const uint16_t* samples) {
  const float* lookup = lookup_.data();
  mix(y, x, count, samples, [lookup](uint16_t code) { return lookup[code]; });
}

// Looks at every stored sample, unused channels included, and keeps the first bad one. Conversion
// goes on regardless, so a reader must ask problem() after its last row.
void row_converter::put(int32_t y, int32_t x, int32_t count, const float* samples) {
  for (int32_t i = 0; i < count * layout_.channels; ++i) {
    if (!std::isfinite(samples[i]) && !problem_) {
      problem_ = "holds a sample that is not a finite number at pixel (" +
                 std::to_string(x + i / layout_.channels) + ", " + std::to_string(y) + ")";
    }
  }
  if (curve_.is_default_linear()) {
    mix(y, x, count, samples, [](float v) { return v; });
  } else {
    const tone_curve& curve = curve_;
    mix(y, x, count, samples, [&curve](float v) { return narrowed(curve(v, v)); });
  }
}

}  // namespace image
