// A measuring instrument's CSV: lines of the instrument's own (read past) up to a row of column
// names of which one names a frequency in cy/mm and others an MTF ("MTF Tangential", "MTF (%)"),
// then a row of numbers for each frequency, up to a blank line or the end. Other columns (phase,
// field) are read past; an MTF column whose name has "%" is in percent.
#pragma once

#include <string_view>

#include "core/imported_curves.h"

namespace core {

[[nodiscard]] bool is_mtf_csv_header(std::string_view line);

// One curve for each MTF column, in c/mm. Refuses a text without the row of names, a row with
// fewer cells, a frequency or MTF cell that is no number, a frequency that does not increase, an
// MTF outside -0.05 to 2 and fewer than two rows.
[[nodiscard]] imported_curves_read read_mtf_csv(std::string_view text);

}  // namespace core
