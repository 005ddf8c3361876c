// The commands on the model's curves: model, square and coltman as CSV over a frequency grid,
// table as the square-wave graph's FREQ./MAG. lines (or their rows as CSV).
#pragma once

#include <ostream>

#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

[[nodiscard]] int run_model(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
[[nodiscard]] int run_square(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
[[nodiscard]] int run_coltman(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
[[nodiscard]] int run_table(const mtfcalc_options& o, std::ostream& out, std::ostream& err);

}  // namespace mtfcalc
