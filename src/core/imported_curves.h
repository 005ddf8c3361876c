// MTF curves written by other tools, as measured input: the SFR rows of the common slanted-edge
// program, a slanted-edge spreadsheet and a CSV of cy/mm and MTF columns (each read by its own
// file: sfr_rows_file.h, sfr_sheet_file.h, mtf_csv_file.h, on the pieces of csv_columns.h) and
// which layout a text has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_columns.h"
#include "core/frequency_units.h"
#include "core/measurement_file.h"

namespace core {

// plain: read_measurements' columns; automatic: detect_curve_layout's choice.
enum class curve_layout { automatic, plain, sfr_rows, sfr_sheet, mtf_csv };

struct [[nodiscard]] curve_layout_choice {
  curve_layout layout = curve_layout::automatic;
  refusal why;
};
// "auto", "plain", "sfr-rows", "sfr-sheet" or "mtf-csv".
[[nodiscard]] curve_layout_choice curve_layout_named(std::string_view name);
[[nodiscard]] const char* curve_layout_name(curve_layout layout);

// An edge's (or a channel's) curve: frequencies increasing, values its MTF.
struct imported_curve {
  std::string name;  // "edge 3", "SFR-g", "MTF Sagittal"
  std::vector<double> freq;
  std::vector<double> value;
};

struct [[nodiscard]] imported_curves_read {
  frequency_unit unit = frequency_unit::cycles_per_pixel;
  std::vector<imported_curve> curves;      // at least one when read
  std::optional<measurement_error> error;  // set: curves is empty
};

// A sharpened edge's SFR rises above 1; beyond this a value is not an MTF.
inline constexpr double kHighestImportedValue = 2.0;

// The layout the text has: sfr_rows when its first data line is 65 to 69 or 129 to 133 numbers,
// mtf_csv when a line names a cy/mm column and an MTF column, sfr_sheet when a row starting with
// "Frequency" follows a header block, else plain.
[[nodiscard]] curve_layout detect_curve_layout(std::string_view text);

// The curves of text in layout (not plain or automatic).
[[nodiscard]] imported_curves_read read_imported_curves(std::string_view text, curve_layout layout);

// Blank-separated cells (the SFR rows), as comma_cells gives comma-separated ones.
[[nodiscard]] std::vector<text_cell> blank_cells(std::string_view line);

// The refusal of an imported value (an MTF from -0.05 to kHighestImportedValue), unset when fine.
[[nodiscard]] refusal imported_value_refusal(double value);

[[nodiscard]] imported_curves_read curves_error(int32_t line, int32_t column, std::string message);

}  // namespace core
