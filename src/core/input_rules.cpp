/*
 * Checks input values one rule at a time and words the reason when a value is not accepted. A
 * refusal is unset for an accepted value and holds the message otherwise, so callers can test it
 * like a flag and pass it on. The text builders near the top keep the wording the same across the
 * checks. Many of the checks call finite_value_refusal first, so that their own comparisons need
 * not deal with NaN or infinity.
 */
#include "core/input_rules.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/coltman.h"
#include "core/measurement_file.h"
#include "core/number_text.h"
#include "text/refusal.h"

namespace core {

namespace {

// Measured values in refusals, as the reader of measurement files has always written them.
std::string measured_number(double value) {
  // Ten significant digits with sign, point and exponent, such as -1.234567891e-308, take 17
  // characters, so 32 leave room.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

}  // namespace

std::string quoted(std::string_view input) {
  return text::refusal("{}", input);
}

// The text goes in as it is given; a caller that wants it quoted does that first, as
// finite_value_refusal does.
std::string not_a_finite_number(std::string_view shown) {
  return std::string(shown) + " is not a finite number";
}

std::string not_a_whole_number(std::string_view shown) {
  return std::string(shown) + " is not a whole number";
}

std::string not_a_decimal_number(std::string_view shown) {
  return std::string(shown) + " is not a decimal number (hexadecimal is not read)";
}

// The limits are text, so a caller can word an open end, as object_modulation_refusal does with
// "above 0".
std::string outside_range(std::string_view shown, std::string_view low, std::string_view high) {
  return std::string(shown) + " is outside " + std::string(low) + " to " + std::string(high);
}

refusal finite_value_refusal(double value) {
  if (std::isfinite(value)) return std::nullopt;
  return not_a_finite_number(quoted(number_text(value)));
}

refusal exponent_refusal(double b) {
  // Has to come before the sign test, which NaN and positive infinity would pass.
  if (refusal why = finite_value_refusal(b)) return why;
  // A negative exponent makes s^B overflow where the model is small.
  if (b < 0.0) return "negative value (B must be 0 or more)";
  return std::nullopt;
}

refusal term_count_refusal(long long terms) {
  // Both ends are accepted: 0 terms is a valid count, and so is the whole table.
  if (terms >= 0 && terms <= kColtmanTableSize) return std::nullopt;
  return outside_range(std::to_string(terms), "0", std::to_string(kColtmanTableSize));
}

refusal term_number_refusal(double terms) {
  // Catches NaN and fractions such as 2.5. An infinity is let through on purpose, so that the
  // range test below reports it as outside the range rather than as not whole.
  if (std::isnan(terms) || (std::isfinite(terms) && terms != std::floor(terms)))
    return not_a_whole_number(quoted(number_text(terms)));
  // Whole numbers beyond the range keep their own text (1e+30, inf).
  if (!(terms >= 0 && terms <= kColtmanTableSize))
    return outside_range(number_text(terms), "0", std::to_string(kColtmanTableSize));
  // By now terms is a whole number within the table's size, so the cast is exact. Casting a double
  // too large for long long would be undefined, which is why the range is tested first on the
  // double.
  return term_count_refusal(static_cast<long long>(terms));
}

refusal cut_off_refusal(double max_frequency) {
  if (refusal why = finite_value_refusal(max_frequency)) return why;
  if (!(max_frequency > 0.0)) return "must be above 0";
  return std::nullopt;
}

refusal cut_off_below_data_refusal(double max_frequency, double last_frequency) {
  // A cut-off equal to the last measured frequency is accepted. NaN on either side makes the
  // comparison false and is refused.
  if (max_frequency >= last_frequency) return std::nullopt;
  return number_text(max_frequency) + " is below the last measured frequency " + number_text(last_frequency);
}

refusal sample_count_refusal(size_t samples) {
  if (samples > 0) return std::nullopt;
  return "no frequencies (an empty array)";
}

refusal dimensions_refusal(size_t dimensions) {
  if (dimensions == 1) return std::nullopt;
  return "expected a one-dimensional array, got " + std::to_string(dimensions) + " dimensions";
}

fit_kind_choice fit_kind_named(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "ctf") return {fit_kind::ctf, std::nullopt};
  if (lower == "mtf") return {fit_kind::mtf, std::nullopt};
  // As with the unit and layout choices, the kind beside a refusal is a filler and means nothing
  // until why is found unset.
  return {fit_kind::ctf, quoted(name) + " is neither ctf nor mtf"};
}

std::string measured_cell_not_a_number(std::string_view what, std::string_view text) {
  const std::string shown = std::string(what) + " " + quoted(text);
  // Hexadecimal text gets its own wording, because to the user it may well look like a number.
  return is_hexadecimal(text) ? not_a_decimal_number(shown) : shown + " is not a number";
}

refusal measured_frequency_refusal(double freq, std::optional<double> previous) {
  if (freq < 0.0) return "frequency " + measured_number(freq) + " is negative";
  // The first point has no previous frequency and only has to pass the sign test, so 0 is a valid
  // start. Later ones must be strictly greater: after 10, 10.5 passes, 10 is reported as a repeat
  // and 9 as below.
  if (!previous || freq > *previous) return std::nullopt;
  const std::string why = freq == *previous
                              ? " repeats the previous frequency"
                              : " is below the previous frequency " + measured_number(*previous);
  return "frequency " + measured_number(freq) + why + " (frequencies must increase)";
}

refusal measured_value_refusal(double value, bool first_point) {
  // Both limits are accepted, and NaN fails the comparisons and is refused.
  if (value >= kLowestMeasuredValue && value <= kHighestMeasuredValue) return std::nullopt;
  // The hint about percent is added only for the first point, and only when the value is too high
  // by no more than a factor of 100.
  return "response " +
         outside_range(measured_number(value), measured_number(kLowestMeasuredValue),
                       measured_number(kHighestMeasuredValue)) +
         (first_point && looks_like_percent(value) ? std::string(" (") + kPercentHint + ")" : "");
}

refusal measured_count_refusal(size_t points) {
  if (points >= static_cast<size_t>(kFewestMeasuredPoints)) return std::nullopt;
  return "fewer than " + std::to_string(kFewestMeasuredPoints) + " measured points (found " +
         std::to_string(points) + ")";
}

refusal measured_lengths_refusal(size_t frequencies, size_t responses) {
  if (frequencies == responses) return std::nullopt;
  return std::to_string(frequencies) + " frequencies but " + std::to_string(responses) + " responses";
}

refusal gamma_refusal(double gamma) {
  if (refusal why = finite_value_refusal(gamma)) return why;
  // Both limits are themselves accepted.
  if (gamma >= kLowestGamma && gamma <= kHighestGamma) return std::nullopt;
  return outside_range(number_text(gamma), number_text(kLowestGamma), number_text(kHighestGamma));
}

refusal black_level_refusal(double level) {
  // No range applies: negative levels and zero are accepted as long as they are finite.
  return finite_value_refusal(level);
}

refusal positive_value_refusal(double value) {
  if (refusal why = finite_value_refusal(value)) return why;
  if (value > 0.0) return std::nullopt;
  return number_text(value) + " is not above 0";
}

refusal object_modulation_refusal(double modulation) {
  if (refusal why = finite_value_refusal(modulation)) return why;
  // Zero is excluded and 1 is included, which the wording "above 0" to "1" reflects.
  if (modulation > 0.0 && modulation <= 1.0) return std::nullopt;
  return outside_range(number_text(modulation), "above 0", "1");
}

refusal bar_count_refusal(double bars) {
  // Needs no separate finite test: NaN is not equal to its own floor, and an infinity equals its
  // floor but fails one of the bounds. 3 and 1000 pass, 3.5 does not.
  if (bars == std::floor(bars) && bars >= 3.0 && bars <= 1000.0) return std::nullopt;
  return number_text(bars) + " is not a whole number of 3 to 1000";
}

// Values up to the highest accepted response are not taken for percent, since they are valid as
// they stand. Beyond 100 times that limit, dividing by 100 would still leave the value too high,
// so the hint would not help.
bool looks_like_percent(double value) {
  return value > kHighestMeasuredValue && value <= 100.0 * kHighestMeasuredValue;
}

}  // namespace core
