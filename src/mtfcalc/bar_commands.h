// The commands on bar groups: bars-response (the N-bar forward model beside the square-wave
// response) and bar-mtf (measured bar contrasts to an MTF by one of three methods, with bands).
#pragma once

#include <ostream>

#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

[[nodiscard]] int run_bars_response(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
// kCannotFit after one line on err when the method cannot be applied to the data.
[[nodiscard]] int run_bar_mtf(const mtfcalc_options& o, std::ostream& out, std::ostream& err);

}  // namespace mtfcalc
