/*
 * Reads rows of edge data into one curve per row, telling place numbers from SFR values by the
 * row's cell count alone. The first data row fixes the count for the whole text, and the first
 * fault ends the reading with its line and column. is_sfr_row applies the same count and number
 * tests to a single line, without the range check on values.
 */
#include "core/sfr_rows_file.h"

#include <string>

#include "core/input_rules.h"

namespace core {

namespace {

// The SFR values of a row of count numbers; 0 when the count fits neither length.
[[nodiscard]] int32_t values_of_count(size_t count) {
  // With up to 5 place numbers, 65 to 69 cells mean 64 values and 129 to 133 mean 128. The ranges
  // do not overlap, so a count has one meaning; exactly 64 cells fit neither, since at least one
  // place number is needed.
  for (int32_t values : {kSfrValuesShort, kSfrValuesLong})
    if (count > static_cast<size_t>(values) && count <= static_cast<size_t>(values + kMostSfrPlaceNumbers))
      return values;
  return 0;
}

}  // namespace

bool is_sfr_row(std::string_view line) {
  const std::vector<text_cell> cells = blank_cells(line);
  if (values_of_count(cells.size()) == 0) return false;
  for (const text_cell& cell : cells)
    if (!decimal_number(cell.text)) return false;
  return true;
}

imported_curves_read read_sfr_rows(std::string_view text) {
  imported_curves_read read;
  read.unit = frequency_unit::cycles_per_pixel;
  size_t first_count = 0;
  int32_t last_line = 0;
  for (const text_line& line : text_lines(text)) {
    last_line = line.number;
    if (is_blank_or_comment(line.text)) continue;
    const std::vector<text_cell> cells = blank_cells(line.text);
    const int32_t values = values_of_count(cells.size());
    if (first_count == 0 && values == 0)
      return curves_error(line.number, 1,
                          std::to_string(cells.size()) +
                              " numbers: an edge's row is 1 to 5 numbers of its place, then 64 or 128 SFR "
                              "values");
    // Equality with the first count is enough here: that count has already fitted a length, so
    // values cannot be 0 below.
    if (first_count != 0 && cells.size() != first_count)
      return curves_error(
          line.number, 1,
          std::to_string(cells.size()) + " numbers where the first row has " + std::to_string(first_count));
    if (first_count == 0) first_count = cells.size();
    imported_curve curve;
    curve.name = "edge " + std::to_string(read.curves.size() + 1);
    // A row of 67 cells has 64 values and place 3: cell 3 gets frequency 0, cell 4 gets 1/64 and
    // cell 66 gets 63/64.
    const size_t place = cells.size() - static_cast<size_t>(values);
    for (size_t c = 0; c < cells.size(); ++c) {
      const std::optional<double> v = decimal_number(cells[c].text);
      if (!v) return curves_error(line.number, cells[c].column, not_a_finite_number(quoted(cells[c].text)));
      if (c < place) continue;
      if (refusal why = imported_value_refusal(*v)) return curves_error(line.number, cells[c].column, *why);
      curve.freq.push_back(static_cast<double>(c - place) * kSfrStep);
      curve.value.push_back(*v);
    }
    read.curves.push_back(std::move(curve));
  }
  if (read.curves.empty()) return curves_error(last_line + 1, 1, "no edge's row of SFR values");
  return read;
}

}  // namespace core
