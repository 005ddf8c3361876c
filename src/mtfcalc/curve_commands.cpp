/*
 * Runs the commands that print curves of the model, choosing between two implementations. A
 * library model, or a unit other than c/mm, goes to the library functions; the plain sech power is
 * streamed, after with_sech_power_of_model has prepared the options. The table command stands
 * apart and prints a fixed set of frequencies.
 */
#include "mtfcalc/curve_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"
#include "mtfcalc/curve_stream.h"
#include "mtfcalc/library_model_commands.h"
#include "mtfcalc/mtfcalc_command.h"

namespace mtfcalc {

int run_model(const mtfcalc_options& given, std::ostream& out, std::ostream& err) {
  if (uses_library_model(given) || uses_other_units(given)) return run_library_model(given, out, err);
  return stream_sech_curve(sech_curve::model, with_sech_power_of_model(given), out, err);
}

int run_square(const mtfcalc_options& given, std::ostream& out, std::ostream& err) {
  if (uses_library_model(given) || uses_other_units(given)) return run_library_square(given, out, err);
  return stream_sech_curve(sech_curve::square, with_sech_power_of_model(given), out, err);
}

// Looks only at the model, since coltman's row in the command table offers no --units.
int run_coltman(const mtfcalc_options& given, std::ostream& out, std::ostream& err) {
  if (uses_library_model(given)) return run_library_coltman(given, out, err);
  return stream_sech_curve(sech_curve::coltman, with_sech_power_of_model(given), out, err);
}

int run_table(const mtfcalc_options& o, std::ostream& out, std::ostream&) {
  // Both branches use the same A and B; the CSV computes each response itself, while the text
  // comes ready as lines.
  if (o.csv) {
    out << "freq,square\n";
    for (double f : core::kSquareWaveTableFrequencies)
      out << core::number_text(f) << ',' << core::number_text(core::square_wave_response(o.a, o.b, f))
          << '\n';
    return kDone;
  }
  for (const std::string& line : core::square_wave_table(o.a, o.b)) out << line << '\n';
  return kDone;
}

}  // namespace mtfcalc
