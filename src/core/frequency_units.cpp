/*
 * Converts spatial frequencies between four units by way of cycles per pixel, and maps unit names
 * to enum values and back. The conversion helpers read the optional pitch and height without
 * testing them, so conversion_refusal has to accept a pair and its scale before convert_frequency
 * is called.
 */
#include "core/frequency_units.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "core/number_text.h"

namespace core {

namespace {

// Indexed by the enum's value in both directions, so the order must stay that of frequency_unit.
// The names are lower case because frequency_unit_named lowers its input before comparing.
constexpr std::array<const char*, 4> kUnitNames{"c/mm", "c/px", "nyquist", "lw/ph"};

// True when exactly one of the two units is per millimetre. From c/mm to lw/ph this and
// needs_height both hold, since the path crosses pixels.
[[nodiscard]] bool needs_pitch(frequency_unit from, frequency_unit to) {
  return (from == frequency_unit::cycles_per_mm) != (to == frequency_unit::cycles_per_mm);
}

[[nodiscard]] bool needs_height(frequency_unit from, frequency_unit to) {
  return (from == frequency_unit::line_widths_per_picture_height) !=
         (to == frequency_unit::line_widths_per_picture_height);
}

// Cycles per pixel of f in unit (the hub of every conversion).
[[nodiscard]] double to_pixels(double f, frequency_unit unit, const frequency_scale& scale) {
  switch (unit) {
    case frequency_unit::cycles_per_mm:
      // Cycles per mm times mm per pixel: 50 c/mm at a pitch of 0.005 mm is 0.25 c/px.
      return f * *scale.pitch_mm;
    case frequency_unit::cycles_per_pixel:
      return f;
    case frequency_unit::nyquist:
      return f * 0.5;
    case frequency_unit::line_widths_per_picture_height:
      // Two line widths make a cycle, so 2000 lw/ph over 4000 px is 1000 cycles in 4000 px, or
      // 0.25 c/px.
      return f / (2.0 * *scale.height_px);
  }
  return f;
}

[[nodiscard]] double from_pixels(double f, frequency_unit unit, const frequency_scale& scale) {
  switch (unit) {
    case frequency_unit::cycles_per_mm:
      return f / *scale.pitch_mm;
    case frequency_unit::cycles_per_pixel:
      return f;
    case frequency_unit::nyquist:
      return f * 2.0;
    case frequency_unit::line_widths_per_picture_height:
      return f * 2.0 * *scale.height_px;
  }
  return f;
}

[[nodiscard]] refusal positive_refusal(double value) {
  // NaN and the infinities are refused with the same wording as zero and negative values.
  if (std::isfinite(value) && value > 0.0) return std::nullopt;
  return number_text(value) + " is not above 0";
}

}  // namespace

frequency_unit_choice frequency_unit_named(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (size_t k = 0; k < kUnitNames.size(); ++k)
    if (lower == kUnitNames[k]) return {static_cast<frequency_unit>(k), std::nullopt};
  // The unit returned beside a refusal is only a filler, so why has to be looked at first.
  return {frequency_unit::cycles_per_mm, quoted(name) + " is not c/mm, c/px, nyquist or lw/ph"};
}

const char* frequency_unit_name(frequency_unit unit) {
  return kUnitNames[static_cast<size_t>(unit)];
}

refusal pitch_refusal(double pitch_mm) {
  return positive_refusal(pitch_mm);
}

refusal height_refusal(double height_px) {
  return positive_refusal(height_px);
}

refusal conversion_refusal(frequency_unit from, frequency_unit to, const frequency_scale& scale) {
  const std::string pair =
      std::string("from ") + frequency_unit_name(from) + " to " + frequency_unit_name(to);
  if (from == to) return std::nullopt;
  // The pitch is asked for first: from c/mm to lw/ph with neither value set, the message names
  // only the pitch.
  if (needs_pitch(from, to) && !scale.pitch_mm) return pair + " needs the pixel pitch";
  if (needs_height(from, to) && !scale.height_px) return pair + " needs the picture height";
  return std::nullopt;
}

double convert_frequency(double f, frequency_unit from, frequency_unit to, const frequency_scale& scale) {
  // Going through pixels and back could round the value, and would need a scale that
  // conversion_refusal does not ask for when the units are the same.
  if (from == to) return f;
  return from_pixels(to_pixels(f, from, scale), to, scale);
}

}  // namespace core
