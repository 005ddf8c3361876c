// mtfcalc sweep: the maximum error of Coltman's series for every combination of A, B and term
// count, as CSV a,b,terms,max_error, with progress on standard error for a long run.
#pragma once

#include <ostream>

#include "core/input_rules.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

[[nodiscard]] int run_sweep(const mtfcalc_options& o, std::ostream& out, std::ostream& err);

// A sweep too large to run: its rows, series sums or memory over the bounds.
[[nodiscard]] core::refusal sweep_size_refusal(const mtfcalc_options& o);

}  // namespace mtfcalc
