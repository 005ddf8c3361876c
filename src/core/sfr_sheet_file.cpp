/*
 * Finds the row of column names, takes the unit from its first cell and a curve from each further
 * one, then adds one sample to every curve for each row of numbers. The table ends at a blank or
 * comment line or at the end of the text. Rows must have as many cells as the names, which keeps
 * cell c matched with curve c - 1.
 */
#include "core/sfr_sheet_file.h"

#include <string>

#include "core/input_rules.h"

namespace core {

bool is_sfr_sheet_header(std::string_view line) {
  const std::vector<text_cell> cells = comma_cells(line);
  // The second cell guarantees at least one channel, so curves[0] exists wherever the reader uses
  // it. The prefix test ignores case.
  return cells.size() >= 2 && lower_case(cells[0].text).rfind("frequency", 0) == 0;
}

imported_curves_read read_sfr_sheet(std::string_view text) {
  imported_curves_read read;
  const std::vector<text_line> lines = text_lines(text);
  size_t at = 0;
  while (at < lines.size() && !is_sfr_sheet_header(lines[at].text)) ++at;
  if (at == lines.size())
    return curves_error(static_cast<int32_t>(lines.size()) + 1, 1,
                        "no row of column names starting with Frequency");
  const std::vector<text_cell> names = comma_cells(lines[at].text);
  const std::string unit = lower_case(names[0].text);
  // The name is already in lower case, so "Frequency (LP/mm)" also gives cycles per mm; a name
  // with none of the three spellings means cycles per pixel.
  read.unit = unit.find("cy/mm") != std::string::npos || unit.find("c/mm") != std::string::npos ||
                      unit.find("lp/mm") != std::string::npos
                  ? frequency_unit::cycles_per_mm
                  : frequency_unit::cycles_per_pixel;
  for (size_t c = 1; c < names.size(); ++c)
    read.curves.push_back(
        {names[c].text.empty() ? "channel " + std::to_string(c) : std::string(names[c].text), {}, {}});
  int32_t end_line = lines[at].number + 1;
  for (++at; at < lines.size(); ++at) {
    const text_line& line = lines[at];
    end_line = line.number;
    if (is_blank_or_comment(line.text)) break;  // the footer, if any, follows
    const std::vector<text_cell> cells = comma_cells(line.text);
    if (cells.size() != names.size())
      return curves_error(
          line.number, 1,
          std::to_string(cells.size()) + " cells where the row of names has " + std::to_string(names.size()));
    const std::optional<double> f = decimal_number(cells[0].text);
    if (!f)
      return curves_error(line.number, cells[0].column,
                          measured_cell_not_a_number("frequency", cells[0].text));
    // All curves get the same frequencies, so the first curve's last one stands for the row
    // before; the first row has none to compare with.
    std::optional<double> previous;
    if (!read.curves[0].freq.empty()) previous = read.curves[0].freq.back();
    if (refusal why = measured_frequency_refusal(*f, previous))
      return curves_error(line.number, cells[0].column, *why);
    for (size_t c = 1; c < cells.size(); ++c) {
      const std::optional<double> v = decimal_number(cells[c].text);
      if (!v)
        return curves_error(line.number, cells[c].column, measured_cell_not_a_number("SFR", cells[c].text));
      if (refusal why = imported_value_refusal(*v)) return curves_error(line.number, cells[c].column, *why);
      read.curves[c - 1].freq.push_back(*f);
      read.curves[c - 1].value.push_back(*v);
    }
    end_line = line.number + 1;
  }
  if (read.curves[0].freq.size() < static_cast<size_t>(kFewestMeasuredPoints))
    return curves_error(end_line, 1, *measured_count_refusal(read.curves[0].freq.size()));
  return read;
}

}  // namespace core
