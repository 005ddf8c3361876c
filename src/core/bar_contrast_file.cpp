#include "core/bar_contrast_file.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "core/input_rules.h"
#include "core/number_text.h"

namespace core {

namespace {

constexpr std::array<const char*, 4> kColumns{"frequency", "bars", "contrast", "uncertainty"};

struct cell {
  std::string_view text;
  int32_t column;  // of its first byte, from 1
};

[[nodiscard]] std::vector<cell> cells_of(std::string_view line) {
  std::vector<cell> cells;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    std::string_view part =
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    size_t lead = 0;
    while (lead < part.size() && (part[lead] == ' ' || part[lead] == '\t')) ++lead;
    part.remove_prefix(lead);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r'))
      part.remove_suffix(1);
    cells.push_back({part, static_cast<int32_t>(start + lead + 1)});
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

[[nodiscard]] bar_contrast_read error_at(int32_t line, int32_t column, std::string message) {
  bar_contrast_read read;
  read.error = measurement_error{line, column, std::move(message)};
  return read;
}

[[nodiscard]] std::string lower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// A peak-to-valley contrast of a sharp, band-limited picture overshoots 1 where the bars ring (up
// to some 1.3 at a quarter cycle a pixel), and a sharpened one further: a measured value is kept
// up to twice the chart's modulation.
constexpr double kHighestBarContrast = 2.0;

refusal bar_contrast_refusal(size_t k, double value) {
  switch (k) {
    case 0:
      if (!(value > 0.0)) return "frequency " + number_text(value) + " is not above 0";
      break;
    case 1:
      if (value != std::floor(value) || value < 3.0 || value > 1000.0)
        return "bar count " + number_text(value) + " is not a whole number of 3 to 1000";
      break;
    case 2:
      if (!(std::fabs(value) <= kHighestBarContrast))
        return "contrast " + number_text(value) + " is outside -2 to 2";
      break;
    default:
      if (!(value > 0.0)) return "uncertainty " + number_text(value) + " is not above 0";
  }
  return std::nullopt;
}

bar_contrast_read read_bar_contrasts(std::string_view text) {
  bar_contrast_read read;
  std::array<int32_t, kColumns.size()> index{-1, -1, -1, -1};
  size_t header_cells = 0;
  bool have_header = false;
  int32_t line_number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    if (end == std::string_view::npos && line.empty()) break;  // the end of the last line
    ++line_number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    const std::vector<cell> cells = cells_of(line);
    if (!have_header) {
      have_header = true;
      header_cells = cells.size();
      for (size_t c = 0; c < cells.size(); ++c)
        for (size_t k = 0; k < kColumns.size(); ++k)
          if (lower(cells[c].text) == kColumns[k] && index[k] < 0) index[k] = static_cast<int32_t>(c);
      for (size_t k = 0; k < kColumns.size(); ++k)
        if (index[k] < 0)
          return error_at(
              line_number, 1,
              std::string("no column '") + kColumns[k] + "' in the header (" + kBarContrastHeader + ")");
      continue;
    }
    if (cells.size() != header_cells)
      return error_at(
          line_number, 1,
          std::to_string(cells.size()) + " cells where the header has " + std::to_string(header_cells));
    std::array<double, kColumns.size()> value{};
    for (size_t k = 0; k < kColumns.size(); ++k) {
      const cell& c = cells[static_cast<size_t>(index[k])];
      const std::optional<double> v = decimal_number(c.text);
      if (!v) return error_at(line_number, c.column, measured_cell_not_a_number(kColumns[k], c.text));
      value[k] = *v;
    }
    const auto column_of = [&](size_t k) { return cells[static_cast<size_t>(index[k])].column; };
    for (size_t k = 0; k < kColumns.size(); ++k)
      if (refusal why = bar_contrast_refusal(k, value[k])) return error_at(line_number, column_of(k), *why);
    read.points.push_back({value[0], static_cast<int32_t>(value[1]), value[2], value[3]});
  }
  if (read.points.empty()) return error_at(line_number + 1, 1, "no bar group in the file");
  return read;
}

}  // namespace core
