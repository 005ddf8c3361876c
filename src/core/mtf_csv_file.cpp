/*
 * Finds the row of column names, fixes from it which cells hold the frequency and the MTFs, then
 * turns the rows beneath into curves that share one frequency list. The header test guarantees
 * both kinds of column, and the later steps index on that without checking again. The first
 * refusal ends the read with its line and column.
 */
#include "core/mtf_csv_file.h"

#include <string>

#include "core/input_rules.h"

namespace core {

namespace {

[[nodiscard]] bool names_frequency(std::string_view cell) {
  return lower_case(cell).find("cy/mm") != std::string::npos;
}

// A name holding both "mtf" and "cy/mm" counts as the frequency, so no column is taken as both.
[[nodiscard]] bool names_mtf(std::string_view cell) {
  return lower_case(cell).find("mtf") != std::string::npos && !names_frequency(cell);
}

}  // namespace

bool is_mtf_csv_header(std::string_view line) {
  bool frequency = false, mtf = false;
  for (const text_cell& cell : comma_cells(line)) {
    frequency = frequency || names_frequency(cell.text);
    mtf = mtf || names_mtf(cell.text);
  }
  return frequency && mtf;
}

imported_curves_read read_mtf_csv(std::string_view text) {
  imported_curves_read read;
  read.unit = frequency_unit::cycles_per_mm;
  const std::vector<text_line> lines = text_lines(text);
  size_t at = 0;
  while (at < lines.size() && !is_mtf_csv_header(lines[at].text)) ++at;
  if (at == lines.size())
    return curves_error(static_cast<int32_t>(lines.size()) + 1, 1,
                        "no row of column names with a cy/mm column and an MTF column");
  const std::vector<text_cell> names = comma_cells(lines[at].text);
  // The leftmost cy/mm column wins; the search needs no bound because is_mtf_csv_header has found
  // one in this row.
  size_t freq_column = 0;
  while (!names_frequency(names[freq_column].text)) ++freq_column;
  std::vector<size_t> mtf_columns;
  std::vector<double> scale;
  for (size_t c = 0; c < names.size(); ++c)
    if (names_mtf(names[c].text)) {
      mtf_columns.push_back(c);
      // A cell of 45 under "MTF (%)" is stored as 0.45.
      scale.push_back(names[c].text.find('%') != std::string_view::npos ? 0.01 : 1.0);
      read.curves.push_back({std::string(names[c].text), {}, {}});
    }
  int32_t end_line = lines[at].number + 1;
  for (++at; at < lines.size(); ++at) {
    const text_line& line = lines[at];
    if (is_blank_or_comment(line.text)) break;
    const std::vector<text_cell> cells = comma_cells(line.text);
    // The column indices come from the row of names, so a shorter row would be read out of range;
    // surplus cells are ignored.
    if (cells.size() < names.size())
      return curves_error(
          line.number, 1,
          std::to_string(cells.size()) + " cells where the row of names has " + std::to_string(names.size()));
    const std::optional<double> f = decimal_number(cells[freq_column].text);
    if (!f)
      return curves_error(line.number, cells[freq_column].column,
                          measured_cell_not_a_number("frequency", cells[freq_column].text));
    std::optional<double> previous;
    // Each row adds its frequency to all curves, so the first curve's last entry stands for them
    // all.
    if (!read.curves[0].freq.empty()) previous = read.curves[0].freq.back();
    if (refusal why = measured_frequency_refusal(*f, previous))
      return curves_error(line.number, cells[freq_column].column, *why);
    for (size_t k = 0; k < mtf_columns.size(); ++k) {
      const text_cell& cell = cells[mtf_columns[k]];
      const std::optional<double> v = decimal_number(cell.text);
      if (!v) return curves_error(line.number, cell.column, measured_cell_not_a_number("MTF", cell.text));
      const double value = *v * scale[k];
      // Checked after scaling, so the limits apply to the fraction: 150 in a percent column is
      // judged as 1.5.
      if (refusal why = imported_value_refusal(value)) return curves_error(line.number, cell.column, *why);
      read.curves[k].freq.push_back(*f);
      read.curves[k].value.push_back(value);
    }
    end_line = line.number + 1;
  }
  if (read.curves[0].freq.size() < static_cast<size_t>(kFewestMeasuredPoints))
    return curves_error(end_line, 1, *measured_count_refusal(read.curves[0].freq.size()));
  return read;
}

}  // namespace core
