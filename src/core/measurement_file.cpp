#include "core/measurement_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/input_rules.h"

namespace core {

namespace {

// Measurement files are a few hundred lines; this only keeps a wrong path (a disk image) from
// filling memory.
constexpr std::streamoff kLargestFile = 64 * 1024 * 1024;
// The refusal says where the limit lies, so that the user knows what would be read.
constexpr const char* kTooLarge = "too large for a measurement file (more than 67108864 bytes, 64 MiB)";
static_assert(kLargestFile == 67108864);

struct cell {
  std::string_view text;
  int32_t column;
};

[[nodiscard]] bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A text without its leading and trailing blanks, and where it starts in the text.
struct [[nodiscard]] trimmed_text {
  std::string_view text;
  size_t offset;
};

trimmed_text trimmed(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  size_t end = text.size();
  while (end > start && is_blank(text[end - 1])) --end;
  return {text.substr(start, end - start), start};
}

// Cells separated by commas when the line has one, else by runs of blanks.
std::vector<cell> cells_of(std::string_view line) {
  std::vector<cell> cells;
  if (line.find(',') != std::string_view::npos) {
    size_t start = 0;
    while (true) {
      const size_t comma = line.find(',', start);
      const std::string_view raw =
          line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
      const trimmed_text cell_text = trimmed(raw);
      cells.push_back({cell_text.text, static_cast<int32_t>(start + cell_text.offset + 1)});
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return cells;
  }
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    cells.push_back({line.substr(start, i - start), static_cast<int32_t>(start + 1)});
  }
  return cells;
}

[[nodiscard]] bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

[[nodiscard]] std::optional<double> number_of(std::string_view text) {
  return decimal_number(text);
}

// The text with every ',' read as a decimal point.
std::string with_decimal_points(std::string_view text) {
  std::string copy(text);
  std::replace(copy.begin(), copy.end(), ',', '.');
  return copy;
}

// The fields of a line split at each ';', trimmed.
std::vector<std::string_view> semicolon_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t at = line.find(';', start);
    fields.push_back(trimmed(line.substr(start, at == std::string_view::npos ? line.npos : at - start)).text);
    if (at == std::string_view::npos) return fields;
    start = at + 1;
  }
}

// A line of numbers separated by ';' (a spreadsheet's export where the decimal point is a comma):
// the message that says how to write it, or nothing for any other line.
[[nodiscard]] std::optional<std::string> semicolon_line_message(std::string_view line, size_t response) {
  if (line.find(';') == std::string_view::npos) return std::nullopt;
  const std::vector<std::string_view> fields = semicolon_fields(line);
  if (!decimal_number(with_decimal_points(fields[0]))) return std::nullopt;  // a header
  const bool commas = line.find(',') != std::string_view::npos;
  std::string message = commas ? "cells separated by ';' with decimal commas (a spreadsheet's export): "
                                 "export as CSV with '.' as the decimal point, or replace each ',' by '.' "
                                 "and then each ';' by ','"
                               : "cells separated by ';': export as CSV, or replace each ';' by ','";
  if (response < fields.size())
    if (const std::optional<double> value = decimal_number(with_decimal_points(fields[response]));
        value && looks_like_percent(*value))
      message += std::string("; ") + kPercentHint;
  return message;
}

// A line whose cells are blank-separated numbers with decimal commas (0,5 0,98), which the
// comma-separated reading (comma_cells) does not give as numbers: the message that says so, or
// nothing when the line is anything else.
[[nodiscard]] std::optional<std::string> decimal_comma_message(std::string_view line,
                                                               const std::vector<cell>& comma_cells) {
  if (line.find(',') == std::string_view::npos) return std::nullopt;
  if (std::all_of(comma_cells.begin(), comma_cells.end(),
                  [](const cell& c) { return decimal_number(c.text); }))
    return std::nullopt;  // a line of comma-separated numbers
  const std::string points = with_decimal_points(line);
  const std::vector<cell> cells = cells_of(points);
  if (cells.size() < 2) return std::nullopt;
  for (const cell& c : cells)
    if (!decimal_number(c.text)) return std::nullopt;
  return "decimal commas ('0,5' for 0.5): replace each ',' by '.'";
}

measurement_read refused(int32_t line, int32_t column, std::string message) {
  return {{}, measurement_error{line, column, std::move(message)}};
}

}  // namespace

std::optional<double> decimal_number(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && is_digit(text[i]); ++i) ++digits;
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent_digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const std::string copy(text);
  // An underflow is the number rounded towards 0; an overflow is an infinity, refused.
  const double value = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool is_hexadecimal(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

measurement_read read_measurements(std::string_view text, int32_t response_column) {
  const size_t response = static_cast<size_t>(std::max(response_column, int32_t{2})) - 1;
  size_t columns = 0;  // cells of the first data line
  int32_t first_data_line = 0;
  // A byte-order mark from spreadsheet exports is not part of the first cell.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  measurement_read result;
  bool header_possible = true;
  int32_t line_number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<cell> cells = cells_of(line);
    if (cells.empty() || (cells.size() == 1 && cells[0].text.empty())) continue;
    if (const std::optional<std::string> message = semicolon_line_message(line, response))
      return refused(line_number, static_cast<int32_t>(line.find(';')) + 1, *message);
    if (const std::optional<std::string> message = decimal_comma_message(line, cells))
      return refused(line_number, static_cast<int32_t>(line.find(',')) + 1, *message);

    const std::optional<double> freq = number_of(cells[0].text);
    // A number in hexadecimal is a data line's, refused below, not a header's name.
    if (!freq && header_possible && !is_hexadecimal(cells[0].text)) {
      header_possible = false;  // the header line: its names are not checked
      continue;
    }
    header_possible = false;
    if (columns == 0) {
      if (cells.size() <= response)
        return refused(line_number, static_cast<int32_t>(line.size()) + 1,
                       "expected at least " + std::to_string(response + 1) + " columns (frequency" +
                           (response > 1 ? ", ..." : "") + ", response), found " +
                           std::to_string(cells.size()));
      columns = cells.size();
      first_data_line = line_number;
    } else if (cells.size() != columns) {
      const int32_t column =
          cells.size() > columns ? cells[columns].column : static_cast<int32_t>(line.size()) + 1;
      return refused(line_number, column,
                     "expected " + std::to_string(columns) + " columns as on line " +
                         std::to_string(first_data_line) + ", found " + std::to_string(cells.size()));
    }
    if (!freq)
      return refused(line_number, cells[0].column, measured_cell_not_a_number("frequency", cells[0].text));
    const std::optional<double> value = number_of(cells[response].text);
    if (!value)
      return refused(line_number, cells[response].column,
                     measured_cell_not_a_number("response", cells[response].text));
    const std::optional<double> previous =
        result.points.empty() ? std::nullopt : std::optional<double>(result.points.back().freq);
    if (refusal why = measured_frequency_refusal(*freq, previous))
      return refused(line_number, cells[0].column, std::move(*why));
    if (refusal why = measured_value_refusal(*value, result.points.empty()))
      return refused(line_number, cells[response].column, std::move(*why));
    result.points.push_back({*freq, *value});
  }
  if (refusal why = measured_count_refusal(result.points.size()))
    return refused(line_number + 1, 1, std::move(*why));
  return result;
}

namespace {

measurement_file_text read_standard_input() {
  std::string text;
  char buffer[65536];
  while (true) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    if (got > 0) {
      if (static_cast<std::streamoff>(text.size() + got) > kLargestFile) return {std::nullopt, kTooLarge};
      text.append(buffer, got);
    }
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stdin)) return {std::nullopt, "read error"};
  return {std::move(text), {}};
}

}  // namespace

measurement_file_text read_measurement_file(const std::string& path) {
  if (path == kStandardInputName) return read_standard_input();
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) return {std::nullopt, "is a directory"};
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, errno != 0 ? std::strerror(errno) : "cannot open"};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    // Not seekable (a pipe): read it anyway, bounded below.
    in.clear();
  } else if (size > kLargestFile) {
    return {std::nullopt, kTooLarge};
  }
  in.seekg(0, std::ios::beg);
  in.clear();
  std::ostringstream text;
  char buffer[65536];
  std::streamoff total = 0;
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    total += in.gcount();
    if (total > kLargestFile) return {std::nullopt, kTooLarge};
    text.write(buffer, in.gcount());
  }
  if (in.bad()) return {std::nullopt, "read error"};
  return {text.str(), {}};
}

}  // namespace core
