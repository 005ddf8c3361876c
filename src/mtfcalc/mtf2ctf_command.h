// mtfcalc mtf2ctf: a measured MTF (a slanted-edge result, say) to the square-wave response a
// bar target would show, as CSV freq,measured,ctf.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "core/measurement_file.h"

namespace mtfcalc {

// points as read from --input; max_frequency: --max-frequency. Returns mtfcalc's exit status
// (kBadArguments after one line on err for a cut-off below the data).
int run_mtf2ctf(const std::vector<core::measured_point>& points, std::optional<double> max_frequency,
                std::ostream& out, std::ostream& err);

}  // namespace mtfcalc
