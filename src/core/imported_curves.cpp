/*
 * Decides which layout a text of MTF curves has and passes the text to that layout's reader.
 * Detection can answer plain, which read_imported_curves turns into an error, so a caller has to
 * send plain texts elsewhere. The cell splitting, value check and error building here are helpers
 * for reading such texts.
 */
#include "core/imported_curves.h"

#include <array>

#include "core/mtf_csv_file.h"
#include "core/number_text.h"
#include "core/sfr_rows_file.h"
#include "core/sfr_sheet_file.h"

namespace core {

namespace {

// Indexed by the enum's value, so the order must stay that of curve_layout.
constexpr std::array<const char*, 5> kLayoutNames{"auto", "plain", "sfr-rows", "sfr-sheet", "mtf-csv"};

}  // namespace

// The comparison is exact, unlike that of frequency_unit_named: "Plain" is refused.
curve_layout_choice curve_layout_named(std::string_view name) {
  for (size_t k = 0; k < kLayoutNames.size(); ++k)
    if (name == kLayoutNames[k]) return {static_cast<curve_layout>(k), std::nullopt};
  return {curve_layout::automatic, quoted(name) + " is not auto, plain, sfr-rows, sfr-sheet or mtf-csv"};
}

const char* curve_layout_name(curve_layout layout) {
  return kLayoutNames[static_cast<size_t>(layout)];
}

// A run of blanks counts as one separator, so no cell is ever empty: "  0.1  0.9" gives two cells,
// at columns 3 and 8.
std::vector<text_cell> blank_cells(std::string_view line) {
  std::vector<text_cell> cells;
  size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) return cells;
    const size_t end = line.find_first_of(" \t\r", at);
    cells.push_back({line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at),
                     static_cast<int32_t>(at + 1)});
    if (end == std::string_view::npos) return cells;
    at = end;
  }
}

refusal imported_value_refusal(double value) {
  // NaN fails both comparisons and is refused. The message spells the limits out, so it has to
  // follow any change to the constants.
  if (value >= kLowestMeasuredValue && value <= kHighestImportedValue) return std::nullopt;
  return "MTF " + number_text(value) + " is outside -0.05 to 2";
}

imported_curves_read curves_error(int32_t line, int32_t column, std::string message) {
  imported_curves_read read;
  read.error = measurement_error{line, column, std::move(message)};
  return read;
}

curve_layout detect_curve_layout(std::string_view text) {
  const std::vector<text_line> lines = text_lines(text);
  bool block = false;  // a line of text came before
  for (const text_line& line : lines) {
    if (is_blank_or_comment(line.text)) continue;
    // Only the first line that is neither blank nor a comment can settle on sfr_rows; after any
    // other line, rows of numbers no longer count.
    if (!block && is_sfr_row(line.text)) return curve_layout::sfr_rows;
    if (is_mtf_csv_header(line.text)) return curve_layout::mtf_csv;
    // Needs an earlier line of text. The same header as the first such line only sets block, and
    // the search goes on.
    if (block && is_sfr_sheet_header(line.text)) return curve_layout::sfr_sheet;
    block = true;
  }
  return curve_layout::plain;
}

imported_curves_read read_imported_curves(std::string_view text, curve_layout layout) {
  switch (layout) {
    case curve_layout::sfr_rows:
      return read_sfr_rows(text);
    case curve_layout::sfr_sheet:
      return read_sfr_sheet(text);
    case curve_layout::mtf_csv:
      return read_mtf_csv(text);
    case curve_layout::automatic:
    case curve_layout::plain:
      break;
  }
  return curves_error(1, 1, "not a layout of another tool's curves");
}

}  // namespace core
