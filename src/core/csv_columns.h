// The pieces of text the readers of CSV-like files share (measured contrasts, the imported curves,
// mtfcalc's regions): a text's lines, a line's comma-separated cells, and the columns a header
// line names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_rules.h"

namespace core {

// One line of a text, numbered from 1, without its line end.
struct text_line {
  int32_t number;
  std::string_view text;
};
[[nodiscard]] std::vector<text_line> text_lines(std::string_view text);
// Blank, or a # comment.
[[nodiscard]] bool is_blank_or_comment(std::string_view line);

// One cell of a line, blanks around it taken off, and the column of its first byte (from 1).
struct text_cell {
  std::string_view text;
  int32_t column;
};
[[nodiscard]] std::vector<text_cell> comma_cells(std::string_view line);
[[nodiscard]] std::string lower_case(std::string_view text);

struct [[nodiscard]] header_columns {
  std::vector<int32_t> index;  // by name: its cell in the header, -1 where the header has none
  size_t cells = 0;            // the header's: every row has as many
  refusal missing;             // set: the first of the required names the header lacks
};
// The columns of a header line by name, in any case (the first cell of a name); the first
// `required` names must be there: "no column 'NAME' in the header (SHOWN)".
[[nodiscard]] header_columns columns_of_header(const std::vector<text_cell>& header,
                                               std::span<const char* const> names, size_t required,
                                               std::string_view shown);
// "N cells where the header has M" for a row of another width than the header; unset otherwise.
[[nodiscard]] refusal row_width_refusal(size_t cells, size_t header_cells);

}  // namespace core
