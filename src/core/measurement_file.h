// Measured curves as users bring them: a frequency (c/mm) and a response per line, as CSV or
// whitespace columns, with # comments and one header line. The reader works on the text so that
// tests and fuzz programs can drive it without files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Measured contrasts are ratios of 0 to 1; noise may carry a point a little beyond either end.
inline constexpr double kLowestMeasuredValue = -0.05;
inline constexpr double kHighestMeasuredValue = 1.05;
inline constexpr int32_t kFewestMeasuredPoints = 2;

struct measured_point {
  double freq;
  double value;
};

// Where the text is wrong: line and column counted from 1 (the column of the offending cell's
// first byte), and what is wrong, as one line.
struct measurement_error {
  int32_t line = 0;
  int32_t column = 0;
  std::string message;
};

struct [[nodiscard]] measurement_read {
  std::vector<measured_point> points;      // in file order: frequencies non-negative, increasing
  std::optional<measurement_error> error;  // set: points is empty
};

// A number as people write one in measured data and on command lines: an optional sign, decimal
// digits with an optional point, an optional exponent (1e-3). Unset for anything else, such as
// hexadecimal (0x1, 0x1p3), inf, nan, blanks around it, or a value beyond the largest double; a
// value too small for a double is rounded towards 0.
[[nodiscard]] std::optional<double> decimal_number(std::string_view text);

// Whether text is written in hexadecimal (0x1, -0X1p3): a separate reason in messages.
[[nodiscard]] bool is_hexadecimal(std::string_view text);

// Reads every data line: the frequency from the first cell, the response from cell
// response_column (counted from 1). Refuses a cell that is no finite decimal number, a line with
// another number of cells than the first data line or without the response column, a negative,
// repeated or decreasing frequency, a value outside the noise allowance and fewer than two points
// (reported at the line after the last). A line of numbers separated by ';' or written with
// decimal commas, and responses in percent, are refused with how to write them instead.
[[nodiscard]] measurement_read read_measurements(std::string_view text, int32_t response_column = 2);

// The name mtfcalc's --input gives standard input.
inline constexpr const char* kStandardInputName = "-";

struct [[nodiscard]] measurement_file_text {
  std::optional<std::string> text;  // the whole file; unset: why says what kept it from being read
  std::string why;                  // strerror words, "is a directory" or too large
};

// The whole file at path, or standard input for kStandardInputName ("-"); at most 64 MiB.
[[nodiscard]] measurement_file_text read_measurement_file(const std::string& path);

}  // namespace core
