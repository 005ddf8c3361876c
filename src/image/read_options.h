// How a file's samples become linear intensities, which channel is read, and how large an image
// may be; and the option texts that choose them (--gamma, --oecf, --black-level, --channel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/input_rules.h"

namespace image {

// 8-bit data sRGB, everything else linear.
struct automatic_linearisation {};
// linear = encoded^exponent, encoded in 0..1 of the full scale (1 = linear).
struct gamma_linearisation {
  double exponent = 1.0;
};
// The sRGB transfer function (IEC 61966-2-1), encoded in 0..1.
struct srgb_linearisation {};
// A measured opto-electronic conversion: encoded value (as stored: 0..255, 0..65535, the float)
// to linear value, interpolated monotonically (Fritsch-Carlson); held at the ends outside.
struct oecf_linearisation {
  std::string source;           // the file it came from, for the report
  std::vector<double> encoded;  // strictly increasing
  std::vector<double> linear;   // monotone (either way)
};
using linearisation =
    std::variant<automatic_linearisation, gamma_linearisation, srgb_linearisation, oecf_linearisation>;

// Colour: luminance from the linear values (Rec. 709 weights), or one channel.
enum class channel_choice { luminance, red, green, blue };

// Decided from the header, before the pixels are allocated.
struct size_limits {
  int64_t max_pixels = 200'000'000;
  // The samples as the header declares them (width x height x channels x bytes a sample).
  int64_t max_bytes = 1'600'000'000;
};

struct read_options {
  linearisation curve = automatic_linearisation{};
  std::optional<double> black_level;  // subtracted from the linear values
  channel_choice channel = channel_choice::luminance;
  size_limits limits;
};

// The option texts. A refusal names no option: the caller puts it before the words, as with the
// core's rules.
struct [[nodiscard]] linearisation_choice {
  linearisation curve;
  core::refusal why;
};
// --gamma G (a number above 0) or --gamma srgb (any case).
[[nodiscard]] linearisation_choice gamma_named(std::string_view text);
// --oecf FILE: a CSV of two columns, encoded value and linear value (a header line of words is
// skipped), at least two rows, encoded strictly increasing, linear monotone.
[[nodiscard]] linearisation_choice oecf_read(const std::string& path);
// The same table from its text; name: the file for the messages.
[[nodiscard]] linearisation_choice oecf_from_text(std::string_view csv, const std::string& name);

struct [[nodiscard]] black_level_choice {
  double level = 0.0;
  core::refusal why;
};
// --black-level V: a finite number.
[[nodiscard]] black_level_choice black_level_named(std::string_view text);

struct [[nodiscard]] channel_named_choice {
  channel_choice channel = channel_choice::luminance;
  core::refusal why;
};
// --channel r|g|b (or red, green, blue, luminance; any case).
[[nodiscard]] channel_named_choice channel_named(std::string_view text);

}  // namespace image
