// model, square, coltman and fit with --model naming a model of the library other than the sech
// power alone (which keeps the commands' own code, so their numbers stay as they are).
#pragma once

#include <ostream>
#include <vector>

#include "core/measurement_file.h"
#include "core/mtf_models.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

// Whether o's --model asks for the library rather than the commands' own sech power; with the
// sech power alone, o's A and B become its parameters.
[[nodiscard]] bool uses_library_model(const mtfcalc_options& o);
[[nodiscard]] mtfcalc_options with_sech_power_of_model(const mtfcalc_options& o);

[[nodiscard]] int run_library_model(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
[[nodiscard]] int run_library_square(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
[[nodiscard]] int run_library_coltman(const mtfcalc_options& o, std::ostream& out, std::ostream& err);
// The model's parameters by least squares on the measured points (unweighted, as fit is).
[[nodiscard]] int run_library_fit(const std::vector<core::measured_point>& points, const mtfcalc_options& o,
                                  std::ostream& out, std::ostream& err);

// The line "# the MTF changes sign at F c/mm: ..." when model changes sign over freq.
void print_sign_change(std::ostream& out, const core::mtf_cascade& model, const std::vector<double>& freq);

}  // namespace mtfcalc
