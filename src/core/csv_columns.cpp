/*
 * Splits a text into numbered lines and a line into trimmed cells, then finds which header cell
 * carries each wanted column name. The lines and cells are views into the caller's text, so that
 * text has to outlive them. A missing column or a row of the wrong width comes back as a message
 * in a refusal, unset when there is nothing to report.
 */
#include "core/csv_columns.h"

#include <cctype>

namespace core {

// A newline at the very end opens no further line: "a\n" gives one line, "a\n\nb" gives three with
// the second empty. Empty lines are kept so that the numbers match the text as an editor shows it.
std::vector<text_line> text_lines(std::string_view text) {
  std::vector<text_line> lines;
  size_t start = 0;
  int32_t number = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({++number, line});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool is_blank_or_comment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

std::vector<text_cell> comma_cells(std::string_view line) {
  std::vector<text_cell> cells;
  size_t start = 0;
  // The pass after the last comma still adds a cell, so "a," gives two cells and an empty line
  // gives one empty cell. Quotes have no special meaning here.
  while (true) {
    const size_t comma = line.find(',', start);
    std::string_view part =
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    size_t lead = 0;
    while (lead < part.size() && (part[lead] == ' ' || part[lead] == '\t')) ++lead;
    part.remove_prefix(lead);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r'))
      part.remove_suffix(1);
    // A blank cell's column is where its blanks end, as read_measurements says it.
    cells.push_back({part, static_cast<int32_t>(start + lead + 1)});
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

std::string lower_case(std::string_view text) {
  std::string s(text);
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

header_columns columns_of_header(const std::vector<text_cell>& header, std::span<const char* const> names,
                                 size_t required, std::string_view shown) {
  header_columns columns;
  columns.index.assign(names.size(), -1);
  columns.cells = header.size();
  // Only the header's cells are lowered, so names must be given in lower case. The test for a
  // negative index keeps the first match: for "Freq,MTF,mtf" the name "mtf" gets index 1.
  for (size_t c = 0; c < header.size(); ++c)
    for (size_t k = 0; k < names.size(); ++k)
      if (lower_case(header[c].text) == names[k] && columns.index[k] < 0)
        columns.index[k] = static_cast<int32_t>(c);
  // Goes in the order of names, not of the header. Names from required onwards are optional and
  // simply keep -1.
  for (size_t k = 0; k < required; ++k)
    if (columns.index[k] < 0) {
      columns.missing =
          std::string("no column '") + names[k] + "' in the header (" + std::string(shown) + ")";
      break;
    }
  return columns;
}

refusal row_width_refusal(size_t cells, size_t header_cells) {
  if (cells == header_cells) return std::nullopt;
  return std::to_string(cells) + " cells where the header has " + std::to_string(header_cells);
}

}  // namespace core
