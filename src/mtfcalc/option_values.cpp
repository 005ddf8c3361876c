/*
 * Turns the text typed for an option into a checked value in mtfcalc_options. The readers (real,
 * whole, count, list) parse and return a refusal, or nullopt on success; the setters call them,
 * add the rules of their own option and then store the result. A refusal travels up unchanged or
 * with the name of the faulty part put before it, such as "width" or "angle". Some setters write
 * to the options before their last check, so a value counts only when nullopt comes back.
 * check_units_to_model looks at several options together and so belongs after all the setters have
 * run.
 */
#include "mtfcalc/option_values.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/coltman.h"
#include "core/measurement_file.h"
#include "core/number_text.h"
#include "image/write_image.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

// A sweep list longer than this is a typing error (0:1:1e-9), not a teaching table.
constexpr double kMaxListValues = 100000;

// Always gives at least one part: empty text yields one empty part, and "a,,b" yields three with
// an empty one in the middle. The parts are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Digits after the decimal point that a number as typed carries ("0.05" 2, "1e-3" 3, "2.5E1" 0).
[[nodiscard]] int typed_decimals(std::string_view text) {
  // Without an exponent this is npos, and substr(0, npos) then takes the whole text as the
  // mantissa.
  const size_t exponent_at = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, exponent_at);
  const size_t point = mantissa.find('.');
  long decimals = point == std::string_view::npos ? 0 : static_cast<long>(mantissa.size() - point - 1);
  // A negative exponent adds decimals and a positive one removes them: "1e-3" is 0 - (-3) = 3,
  // "2.5E1" is 1 - 1 = 0.
  if (exponent_at != std::string_view::npos)
    decimals -= std::strtol(std::string(text.substr(exponent_at + 1)).c_str(), nullptr, 10);
  // "2.5E2" comes to 1 - 2 = -1, which counts as no decimals.
  return static_cast<int>(std::clamp(decimals, 0L, 99L));
}

// start + i * step, rounded to the decimals the list was typed with, so that 0.05:1:0.05 gives
// 0.15 and not 0.15000000000000002: the value a user would type for that row. Beyond 15 decimals,
// or where the scaled value is no longer a whole double, it is kept as computed.
[[nodiscard]] double list_value(double start, double step, long i, int decimals) {
  // Computed from the index and not by adding step again and again, so rounding errors do not pile
  // up along the list.
  const double value = start + static_cast<double>(i) * step;
  if (decimals > 15) return value;
  const double scale = std::pow(10.0, decimals);  // exact up to 10^22
  const double scaled = value * scale;
  if (!(std::fabs(scaled) < 0x1p52)) return value;
  // For 0.05:1:0.05 and i = 2, the value 0.15000000000000002 times 100 rounds to 15, and 15 / 100
  // is the double nearest to 0.15.
  return std::round(scaled) / scale;
}

}  // namespace

// value is written only on success. The code after that only picks the most helpful message for
// text already found not to be a number.
core::refusal read_real(std::string_view text, double& value) {
  const std::optional<double> read = core::decimal_number(text);
  if (read) {
    value = *read;
    return std::nullopt;
  }
  if (core::is_hexadecimal(text)) return core::not_a_decimal_number(core::quoted(text));
  // The hint appears only if swapping commas for points gives a readable number: "0,5" suggests
  // 0.5, while "1,2,3" becomes "1.2.3" and gets the plain refusal. The comma form of read_list
  // never gets here with a comma, as it has split on them.
  if (text.find(',') != std::string_view::npos) {
    std::string point(text);
    std::replace(point.begin(), point.end(), ',', '.');
    if (core::decimal_number(point))
      return core::not_a_finite_number(core::quoted(text)) + " (a decimal comma? write " +
             text::shown_in_message(point) + ")";
  }
  return core::not_a_finite_number(core::quoted(text));
}

// value is written even when the text is refused (strtol gives 0 or the nearest limit), so use it
// only after a nullopt.
core::refusal read_whole(std::string_view text, long& value) {
  // strtol needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
  // otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  value = std::strtol(copy.c_str(), &end, 10);
  // end must reach the end of the copy, so "12px" and "3.5" are refused. Empty text is tested
  // separately, because there end equals the end too.
  if (copy.empty() || end != copy.c_str() + copy.size() || errno == ERANGE)
    return core::not_a_whole_number(core::quoted(text));
  return std::nullopt;
}

core::refusal read_count(std::string_view text, long low, long high, int32_t& value) {
  long read = 0;
  if (core::refusal why = read_whole(text, read)) return why;
  // The range is checked on the long, before the narrowing below, so low and high must themselves
  // fit in int32_t.
  if (read < low || read > high)
    return core::outside_range(std::to_string(read), std::to_string(low), std::to_string(high));
  value = static_cast<int32_t>(read);
  return std::nullopt;
}

// One colon anywhere selects the range form; otherwise the text is a comma list, kept in the order
// typed and with its duplicates. A refusal can leave values empty or partly filled.
core::refusal read_list(std::string_view text, std::vector<double>& values) {
  values.clear();
  if (text.find(':') != std::string_view::npos) {
    const std::vector<std::string_view> parts = split(text, ':');
    if (parts.size() != 3) return core::quoted(text) + " is not START:STOP:STEP";
    double start = 0.0, stop = 0.0, step = 0.0;
    if (core::refusal why = read_real(parts[0], start)) return why;
    if (core::refusal why = read_real(parts[1], stop)) return why;
    if (core::refusal why = read_real(parts[2], step)) return why;
    // A step of 0 would divide by zero below. Lists only run upwards, so a negative step is
    // refused as well.
    if (!(step > 0.0)) return "the step of " + core::quoted(text) + " must be above 0";
    // An equal start and stop is allowed and gives a single value.
    if (stop < start) return core::quoted(text) + " stops below its start";
    // A step that lands on STOP up to rounding still takes it.
    const double steps = std::floor((stop - start) / step * (1.0 + 1e-12) + 1e-9);
    // steps counts intervals, so there is one value more: 0:1:0.25 has 4 steps and 5 values. The
    // negated test also refuses infinity and NaN, which must not reach the cast to long below.
    if (!(steps + 1 <= kMaxListValues)) return core::quoted(text) + " has more than 100000 values";
    // The finest of the three numbers decides the rounding: 0:1:0.25 keeps 2 decimals although its
    // start and stop have none.
    const int decimals =
        std::max({typed_decimals(parts[0]), typed_decimals(parts[1]), typed_decimals(parts[2])});
    // STOP is left out when the steps do not reach it: 0:1:0.3 gives 0, 0.3, 0.6 and 0.9.
    for (long i = 0; i <= static_cast<long>(steps); ++i)
      values.push_back(list_value(start, step, i, decimals));
    return std::nullopt;
  }
  for (std::string_view part : split(text, ',')) {
    double value = 0.0;
    if (core::refusal why = read_real(part, value)) return why;
    values.push_back(value);
  }
  if (values.size() > kMaxListValues) return "more than 100000 values";
  return std::nullopt;
}

core::refusal set_terms(std::string_view text, mtfcalc_options& o) {
  long terms = 0;
  if (core::refusal why = read_whole(text, terms)) return why;
  // The rule is applied to the long, before it is narrowed to int32_t.
  if (core::refusal why = core::term_count_refusal(terms)) return why;
  o.terms = static_cast<int32_t>(terms);
  return std::nullopt;
}

core::refusal set_terms_list(std::string_view text, mtfcalc_options& o) {
  std::vector<double> values;
  if (core::refusal why = read_list(text, values)) return why;
  // Cleared only after the whole text has been read as numbers. Giving the option again replaces
  // the earlier list and does not add to it.
  o.terms_list.clear();
  for (double v : values) {
    // The list reader yields doubles, so each one must pass the rule for a term count before the
    // cast.
    if (core::refusal why = core::term_number_refusal(v)) return "term count " + *why;
    o.terms_list.push_back(static_cast<int32_t>(v));
  }
  return std::nullopt;
}

core::refusal set_kind(std::string_view text, mtfcalc_options& o) {
  const core::fit_kind_choice choice = core::fit_kind_named(text);
  // On a refusal the earlier kind stays as it was.
  if (!choice.why) o.kind = choice.kind;
  return choice.why;
}

core::refusal set_model(std::string_view text, mtfcalc_options& o) {
  core::mtf_cascade_read read = core::read_mtf_cascade(text);
  if (read.why) return read.why;
  o.model = std::move(read.model);
  return std::nullopt;
}

core::refusal set_bars_list(std::string_view text, mtfcalc_options& o) {
  std::vector<double> values;
  if (core::refusal why = read_list(text, values)) return why;
  o.bars_list.clear();
  for (double v : values) {
    // The same rule checks the bar counts of a region file, so both inputs accept the same counts.
    if (core::refusal why = core::bar_count_refusal(v)) return "bar count " + *why;
    o.bars_list.push_back(static_cast<int32_t>(v));
  }
  return std::nullopt;
}

core::refusal set_method(std::string_view text, mtfcalc_options& o) {
  // The names must match exactly, including their case.
  if (text == "coltman")
    o.method = core::bar_mtf_method::coltman;
  else if (text == "fundamental")
    o.method = core::bar_mtf_method::fundamental;
  else if (text == "fit")
    o.method = core::bar_mtf_method::fit;
  else
    return core::quoted(text) + " is not coltman, fundamental or fit";
  return std::nullopt;
}

core::refusal set_estimate(std::string_view text, mtfcalc_options& o) {
  if (text == "peak-to-valley")
    o.estimate = core::bar_estimate_kind::peak_to_valley;
  else if (text == "fundamental")
    o.estimate = core::bar_estimate_kind::fundamental;
  else
    return core::quoted(text) + " is not peak-to-valley or fundamental";
  return std::nullopt;
}

core::refusal set_linearising_gamma(std::string_view text, mtfcalc_options& o) {
  // read.curve holds one way of making values linear, so the two options exclude each other. This
  // test catches --oecf given first; set_oecf catches --gamma given first.
  if (std::holds_alternative<image::oecf_linearisation>(o.read.curve))
    return "--oecf is given too: one of them makes the values linear";
  image::linearisation_choice choice = image::gamma_named(text);
  if (choice.why) return choice.why;
  o.read.curve = std::move(choice.curve);
  return std::nullopt;
}

core::refusal set_oecf(std::string_view text, mtfcalc_options& o) {
  if (!std::holds_alternative<image::automatic_linearisation>(o.read.curve))
    return "--gamma is given too: one of them makes the values linear";
  if (text.empty()) return "empty file name";
  image::linearisation_choice choice = image::oecf_read(std::string(text));
  if (choice.why) return choice.why;
  o.read.curve = std::move(choice.curve);
  return std::nullopt;
}

core::refusal set_black_level(std::string_view text, mtfcalc_options& o) {
  const image::black_level_choice choice = image::black_level_named(text);
  if (choice.why) return choice.why;
  o.read.black_level = choice.level;
  return std::nullopt;
}

core::refusal set_channel(std::string_view text, mtfcalc_options& o) {
  const image::channel_named_choice choice = image::channel_named(text);
  if (choice.why) return choice.why;
  o.read.channel = choice.channel;
  return std::nullopt;
}

core::refusal set_chart(std::string_view text, mtfcalc_options& o) {
  if (text != "usaf1951") return core::quoted(text) + " is not a chart mtfcalc knows (usaf1951)";
  o.usaf1951 = true;
  return std::nullopt;
}

core::refusal set_element(std::string_view text, mtfcalc_options& o) {
  const size_t equals = text.find('=');
  // The colon is looked for from the equals sign on, so one standing before it does not count. In
  // "1=-2:3" the equals sign is at 1 and the colon at 4, giving N = 1, G = -2 and E = 3.
  const size_t colon = text.find(':', equals == std::string_view::npos ? 0 : equals);
  if (equals == std::string_view::npos || colon == std::string_view::npos)
    return core::quoted(text) + " is not N=G:E (group N of the output is USAF group G, element E)";
  // Filled locally, so the options change only once all three numbers are accepted.
  usaf_element e;
  if (core::refusal why = read_count(text.substr(0, equals), 1, 100000, e.number)) return "N " + *why;
  if (core::refusal why = read_count(text.substr(equals + 1, colon - equals - 1), -10, 20, e.group))
    return "G " + *why;
  if (core::refusal why = read_count(text.substr(colon + 1), 1, 6, e.element)) return "E " + *why;
  o.element = e;
  // Naming an element implies the chart, so --chart need not be given as well.
  o.usaf1951 = true;
  return std::nullopt;
}

core::refusal set_overlay(std::string_view text, mtfcalc_options& o) {
  if (text.empty()) return "empty file name";
  if (image::format_of_extension(text) != image::image_format::png)
    return text::shown_in_message(text) + " does not end in .png (the overlay is a PNG)";
  // text is a view, and the assignment copies its characters into the options.
  o.overlay = text;
  return std::nullopt;
}

core::refusal set_group(std::string_view text, mtfcalc_options& o) {
  const std::vector<std::string_view> parts = split(text, ':');
  if (parts.size() != 3) return core::quoted(text) + " is not F:N:ANGLE";
  // Each use of the option adds one group to the list, and a refused one adds nothing. "0.1:5:-30"
  // is a frequency of 0.1, 5 bars and an angle of -30 degrees.
  drawn_group g;
  if (core::refusal why = read_real(parts[0], g.frequency)) return "frequency " + *why;
  if (core::refusal why = core::positive_value_refusal(g.frequency)) return "frequency " + *why;
  if (core::refusal why = read_count(parts[1], 3, 1000, g.bars)) return "bar count " + *why;
  if (core::refusal why = read_real(parts[2], g.angle_deg)) return "angle " + *why;
  if (!(std::fabs(g.angle_deg) <= 360.0))
    return "angle " + core::outside_range(std::string(parts[2]), "-360", "360");
  o.groups.push_back(g);
  return std::nullopt;
}

core::refusal set_size(std::string_view text, mtfcalc_options& o) {
  // Splits at the first x or X. In "640x480x3" the second part is "480x3", which read_count
  // refuses as a height.
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return core::quoted(text) + " is not WIDTHxHEIGHT";
  if (core::refusal why = read_count(text.substr(0, x), 16, 65536, o.width)) return "width " + *why;
  if (core::refusal why = read_count(text.substr(x + 1), 16, 65536, o.height)) return "height " + *why;
  // Widened first, because 65536 x 65536 is 2^32 and overflows an int32_t. 10000x10000 is exactly
  // at the limit and still passes.
  if (static_cast<int64_t>(o.width) * o.height > 100'000'000)
    return core::quoted(text) + " is more than 100000000 pixels";
  return std::nullopt;
}

core::refusal set_noise(std::string_view text, mtfcalc_options& o) {
  if (core::refusal why = read_real(text, o.noise)) return why;
  if (!(o.noise >= 0.0 && o.noise <= 1.0)) return core::outside_range(core::number_text(o.noise), "0", "1");
  return std::nullopt;
}

core::refusal set_bits(std::string_view text, mtfcalc_options& o) {
  if (core::refusal why = read_count(text, 8, 32, o.bits)) return why;
  // read_count lets through everything from 8 to 32, so values in between such as 24 are refused
  // here.
  if (o.bits != 8 && o.bits != 16 && o.bits != 32) return std::to_string(o.bits) + " is not 8, 16 or 32";
  return std::nullopt;
}

core::refusal set_bar_length(std::string_view text, mtfcalc_options& o) {
  if (core::refusal why = read_real(text, o.bar_length)) return why;
  if (!(o.bar_length >= 1.0 && o.bar_length <= 1000.0))
    return core::outside_range(core::number_text(o.bar_length), "1", "1000");
  return std::nullopt;
}

core::refusal set_units(std::string_view text, mtfcalc_options& o) {
  const core::frequency_unit_choice choice = core::frequency_unit_named(text);
  if (!choice.why) {
    o.units = choice.unit;
    // Records that the unit was typed, which o.units alone cannot tell when it equals the default.
    o.units_given = true;
  }
  return choice.why;
}

core::refusal set_pitch(std::string_view text, mtfcalc_options& o) {
  double value = 0.0;
  if (core::refusal why = read_real(text, value)) return why;
  if (core::refusal why = core::pitch_refusal(value)) return why;
  // Pitch and height are separate parts of the same scale, which check_units_to_model hands to the
  // conversion; setting one leaves the other alone.
  o.scale.pitch_mm = value;
  return std::nullopt;
}

core::refusal set_height(std::string_view text, mtfcalc_options& o) {
  double value = 0.0;
  if (core::refusal why = read_real(text, value)) return why;
  if (core::refusal why = core::height_refusal(value)) return why;
  o.scale.height_px = value;
  return std::nullopt;
}

core::refusal set_layout(std::string_view text, mtfcalc_options& o) {
  const core::curve_layout_choice choice = core::curve_layout_named(text);
  if (!choice.why) o.layout = choice.layout;
  return choice.why;
}

// Needs the final units, pitch and height, which may be typed in any order, so it cannot be part
// of set_units.
core::refusal check_units_to_model(const mtfcalc_options& o) {
  if (core::refusal why = core::conversion_refusal(o.units, core::frequency_unit::cycles_per_mm, o.scale))
    return with_units_option(*why);
  return std::nullopt;
}

std::string with_units_option(const std::string& why) {
  // The option is chosen by looking for the word "pitch" in the message, and every other refusal
  // gets --height. Rewording the conversion's refusals can therefore change the hint.
  return why + (why.find("pitch") != std::string::npos ? " (--pitch MM)" : " (--height PX)");
}

}  // namespace mtfcalc
