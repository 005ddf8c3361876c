// mtfcalc bars IMAGE: the bar groups of a picture of a bar target, found or in given rectangles,
// each measured (peak to valley and the fundamental, with their uncertainties), as CSV sorted by
// frequency that ctf2mtf and bar-mtf read as they stand, or as a JSON report; and the overlay
// picture of where they are.
#pragma once

#include <ostream>

#include "core/input_rules.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

[[nodiscard]] int run_bars(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
// The command's check once its options are read: one source of the pitch.
[[nodiscard]] core::refusal bars_options_refusal(const mtfcalc_options& o);

}  // namespace mtfcalc
