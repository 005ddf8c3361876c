// The commands on measured data read from --input: ctf2mtf (Coltman's series), mtf2ctf (the
// 100-harmonic sum) and fit (the model's A and B by least squares).
#pragma once

#include <ostream>

#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

[[nodiscard]] int run_ctf2mtf(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
[[nodiscard]] int run_mtf2ctf(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
// kCannotFit after one line on err for data the model cannot be fitted to.
[[nodiscard]] int run_fit(const mtfcalc_options& o, std::ostream& out, std::ostream& err);

}  // namespace mtfcalc
