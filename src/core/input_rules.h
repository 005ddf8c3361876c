// What the core takes from outside (mtfcalc's options and files, the Python module's arguments)
// and the one text that refuses each thing it does not take. A refusal names no argument: the
// caller puts the option, the file's line:column or the argument's name and index before it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/model_fit.h"

namespace core {

// Unset: accepted; set: why not, as one line.
using refusal = std::optional<std::string>;

// Outside input as a refusal quotes it: in single quotes, control bytes escaped, a long text cut.
[[nodiscard]] std::string quoted(std::string_view input);

// The wordings, each written here alone. shown: a quoted input or a number's text.
[[nodiscard]] std::string not_a_finite_number(std::string_view shown);
[[nodiscard]] std::string not_a_whole_number(std::string_view shown);
[[nodiscard]] std::string not_a_decimal_number(std::string_view shown);  // written in hexadecimal
[[nodiscard]] std::string outside_range(std::string_view shown, std::string_view low, std::string_view high);

// Values handed over as numbers (mtfcalc reads its texts first, with the wordings above).
[[nodiscard]] refusal finite_value_refusal(double value);     // A, a frequency to sample at
[[nodiscard]] refusal exponent_refusal(double b);             // B: finite, 0 or more
[[nodiscard]] refusal term_count_refusal(long long terms);    // 0 to kColtmanTableSize
[[nodiscard]] refusal term_number_refusal(double terms);      // whole, and then as above
[[nodiscard]] refusal cut_off_refusal(double max_frequency);  // finite, above 0
[[nodiscard]] refusal cut_off_below_data_refusal(double max_frequency, double last_frequency);
[[nodiscard]] refusal sample_count_refusal(size_t samples);   // at least one frequency
[[nodiscard]] refusal dimensions_refusal(size_t dimensions);  // measured data: one dimension

struct [[nodiscard]] fit_kind_choice {
  fit_kind kind = fit_kind::ctf;
  refusal why;
};
// "ctf" or "mtf", in any case.
[[nodiscard]] fit_kind_choice fit_kind_named(std::string_view name);

// Measured points, each rule in the order a reader meets them. what: "frequency" or "response";
// text: the cell as written, or the text of a number that is not finite.
[[nodiscard]] std::string measured_cell_not_a_number(std::string_view what, std::string_view text);
// previous: the frequency of the point before, if any.
[[nodiscard]] refusal measured_frequency_refusal(double freq, std::optional<double> previous);
// first_point: a value in percent is recognised on the first point alone (later ones above 1.05
// are noise).
[[nodiscard]] refusal measured_value_refusal(double value, bool first_point);
[[nodiscard]] refusal measured_count_refusal(size_t points);
[[nodiscard]] refusal measured_lengths_refusal(size_t frequencies, size_t responses);

// Images: the exponent of --gamma (encoded^G) and a dark offset subtracted from linear values.
inline constexpr double kLowestGamma = 0.1;
inline constexpr double kHighestGamma = 10.0;
[[nodiscard]] refusal gamma_refusal(double gamma);
[[nodiscard]] refusal black_level_refusal(double level);  // finite
// Bar targets: a pitch in object-side millimetres a pixel or a rectangle's side (finite, above 0),
// and a chart's own modulation (above 0 to 1).
[[nodiscard]] refusal positive_value_refusal(double value);
[[nodiscard]] refusal object_modulation_refusal(double modulation);
// A group's number of bars: a whole number of 3 to 1000.
[[nodiscard]] refusal bar_count_refusal(double bars);

// A response written in percent (up to 100, with the same room for noise), and what to do then.
[[nodiscard]] bool looks_like_percent(double value);
inline constexpr const char* kPercentHint =
    "percentages? a response is a ratio of 0 to 1: divide each by 100";

}  // namespace core
