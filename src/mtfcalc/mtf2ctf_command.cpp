#include "mtfcalc/mtf2ctf_command.h"

#include <string>

#include "core/measured_square_wave.h"
#include "mtfcalc/mtfcalc_command.h"
#include "mtfcalc/number_text.h"

namespace mtfcalc {

int run_mtf2ctf(const std::vector<core::measured_point>& points, std::optional<double> max_frequency,
                std::ostream& out, std::ostream& err) {
  if (max_frequency && *max_frequency < points.back().freq) {
    err << "mtfcalc: --max-frequency: " << number_text(*max_frequency)
        << " is below the last measured frequency " << number_text(points.back().freq) << '\n';
    return kBadArguments;
  }
  out << "freq,measured,ctf\n";
  for (const core::measured_square_wave_row& row : core::square_wave_of_measured(points, max_frequency))
    out << number_text(row.freq) << ',' << number_text(row.measured) << ',' << number_text(row.ctf) << '\n';
  return kDone;
}

}  // namespace mtfcalc
