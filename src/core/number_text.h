// How numbers stand in mtfcalc's output and in the refusals of out-of-range values: the shortest
// text that reads back as the same double (0.972, not 0.97199999999999998).
#pragma once

#include <span>
#include <string>

namespace core {

[[nodiscard]] std::string number_text(double value);
// Appends number_text(value) to line without a string of its own.
void append_number(std::string& line, double value);
// Appends the values' number_text separated by commas, and a newline: one row of CSV.
void append_csv_row(std::string& line, std::span<const double> values);

// number_text as the page makes it, with printf's digits in place of Dragonbox's (for the tests:
// the same text).
[[nodiscard]] std::string number_text_through_printf(double value);

}  // namespace core
