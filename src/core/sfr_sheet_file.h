// A slanted-edge spreadsheet saved as CSV: a header block (lines of the image, region, date and
// such, read past), then a row of column names whose first starts with "Frequency" and the
// others name the channels (SFR-r, SFR-g, SFR-b, SFR-lum), then a row of numbers for each
// frequency, up to a blank line or the end (what follows a blank line is a footer, read past).
// The frequencies are in cycles per pixel, or in cycles per mm when the first name says so
// (cy/mm, c/mm, lp/mm).
#pragma once

#include <string_view>

#include "core/imported_curves.h"

namespace core {

[[nodiscard]] bool is_sfr_sheet_header(std::string_view line);

// One curve for each channel. Refuses a text without the row of names, a row of another count of
// cells, a cell that is no number, a frequency that does not increase, an SFR outside -0.05 to 2
// and fewer than two rows.
[[nodiscard]] imported_curves_read read_sfr_sheet(std::string_view text);

}  // namespace core
