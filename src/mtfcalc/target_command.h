// mtfcalc target OUT: a bar target of known MTF written as an image file (PNG, TIFF, PGM or
// DICOM by its name), for tests and teaching; prints where each group was drawn and what the
// model predicts for it.
#pragma once

#include <ostream>

#include "core/input_rules.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

[[nodiscard]] int run_target(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
// The command's check once its options are read: a file name of a known format, bits it holds,
// at least one group.
[[nodiscard]] core::refusal target_options_refusal(const mtfcalc_options& o);

}  // namespace mtfcalc
