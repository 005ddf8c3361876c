/*
 * Turns CSV text into a list of bar contrasts, or into one error with its line and column. The
 * first line that is neither blank nor a comment fixes where the wanted columns sit; later lines
 * are looked up through it, converted to numbers and then checked against the rule of each column.
 * Reading stops at the first error.
 */
#include "core/bar_contrast_file.h"

#include <array>
#include <cmath>
#include <string>

#include "core/csv_columns.h"
#include "core/input_rules.h"
#include "core/number_text.h"

namespace core {

namespace {

// The order sets the k used in bar_contrast_refusal and in the value array below, so the three
// must change together.
constexpr std::array<const char*, 4> kColumns{"frequency", "bars", "contrast", "uncertainty"};

// Starts from a fresh result, so groups already read are dropped and points stays empty.
[[nodiscard]] bar_contrast_read error_at(int32_t line, int32_t column, std::string message) {
  bar_contrast_read read;
  read.error = measurement_error{line, column, std::move(message)};
  return read;
}

}  // namespace

refusal bar_contrast_refusal(size_t k, double value) {
  switch (k) {
    case 0:
      // Written as a negation so that a NaN is refused too, as in the cases below for contrast and
      // uncertainty.
      if (!(value > 0.0)) return "frequency " + number_text(value) + " is not above 0";
      break;
    case 1:
      if (refusal why = bar_count_refusal(value)) return "bar count " + *why;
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
  std::optional<header_columns> header;
  int32_t line_number = 0;
  for (const text_line& line : text_lines(text)) {
    line_number = line.number;
    if (is_blank_or_comment(line.text)) continue;
    const std::vector<text_cell> cells = comma_cells(line.text);
    if (!header) {
      header = columns_of_header(cells, kColumns, kColumns.size(), kBarContrastHeader);
      if (header->missing) return error_at(line_number, 1, *header->missing);
      continue;
    }
    // Must come before cell_of, which indexes this line's cells by positions found in the header.
    if (refusal why = row_width_refusal(cells.size(), header->cells)) return error_at(line_number, 1, *why);
    // Maps rule order to file order: under the header "bars,frequency,contrast,uncertainty",
    // cell_of(0) is cells[1].
    const auto cell_of = [&](size_t k) -> const text_cell& {
      return cells[static_cast<size_t>(header->index[k])];
    };
    std::array<double, kColumns.size()> value{};
    // All four cells are converted before a rule is applied, so an unreadable uncertainty is
    // reported ahead of a negative frequency on the same line.
    for (size_t k = 0; k < kColumns.size(); ++k) {
      const text_cell& c = cell_of(k);
      const std::optional<double> v = decimal_number(c.text);
      if (!v) return error_at(line_number, c.column, measured_cell_not_a_number(kColumns[k], c.text));
      value[k] = *v;
    }
    for (size_t k = 0; k < kColumns.size(); ++k)
      if (refusal why = bar_contrast_refusal(k, value[k]))
        return error_at(line_number, cell_of(k).column, *why);
    read.points.push_back({value[0], static_cast<int32_t>(value[1]), value[2], value[3]});
  }
  if (read.points.empty()) return error_at(line_number + 1, 1, "no bar group in the file");
  return read;
}

}  // namespace core
