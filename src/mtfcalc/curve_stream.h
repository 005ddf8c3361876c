// The sech-power curves of mtfcalc model, square and coltman, computed and written a block of
// samples at a time (core/grid_blocks.h): the memory of a run stays the same however many points
// it has, and a run longer than a second reports its progress on standard error.
#pragma once

#include <ostream>

#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

enum class sech_curve { model, square, coltman };

// The curve's CSV (header, then a row a sample) on out, or with --max-error for coltman the
// largest |coltman - model| alone. Returns the exit status.
[[nodiscard]] int stream_sech_curve(sech_curve curve, const mtfcalc_options& o, std::ostream& out,
                                    std::ostream& err);

}  // namespace mtfcalc
