// Units of spatial frequency: cycles per mm (the models' own), cycles per pixel, the fraction of
// the Nyquist frequency (0.5 c/px) and line widths per picture height (two a cycle). Between
// millimetres and pixels stands the pixel pitch, between pixels and picture heights the picture's
// height in pixels.
#pragma once

#include <optional>
#include <string_view>

#include "core/input_rules.h"

namespace core {

enum class frequency_unit { cycles_per_mm, cycles_per_pixel, nyquist, line_widths_per_picture_height };

struct frequency_scale {
  std::optional<double> pitch_mm;   // the pixel pitch
  std::optional<double> height_px;  // the picture height
};

struct [[nodiscard]] frequency_unit_choice {
  frequency_unit unit = frequency_unit::cycles_per_mm;
  refusal why;
};

// "c/mm", "c/px", "nyquist" or "lw/ph", in any case.
[[nodiscard]] frequency_unit_choice frequency_unit_named(std::string_view name);
[[nodiscard]] const char* frequency_unit_name(frequency_unit unit);

[[nodiscard]] refusal pitch_refusal(double pitch_mm);    // finite, above 0
[[nodiscard]] refusal height_refusal(double height_px);  // finite, above 0

// Why f cannot go from one unit to the other with scale (the pitch or the height missing).
[[nodiscard]] refusal conversion_refusal(frequency_unit from, frequency_unit to,
                                         const frequency_scale& scale);

// f in unit to; f itself, bit for bit, when the units are one. Only after conversion_refusal
// accepted the pair.
[[nodiscard]] double convert_frequency(double f, frequency_unit from, frequency_unit to,
                                       const frequency_scale& scale);

}  // namespace core
