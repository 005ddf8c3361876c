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

// The line "# the MTF changes sign at F c/mm: ..." when model changes sign over freq (in c/mm),
// the place said in o's --units.
void print_sign_change(std::ostream& out, const core::mtf_cascade& model, const std::vector<double>& freq,
                       const mtfcalc_options& o);

// Whether the frequencies are given in another unit than c/mm (the curve commands then take the
// library's road, which converts each one).
[[nodiscard]] bool uses_other_units(const mtfcalc_options& o);
// --model, or the sech power of --a and --b.
[[nodiscard]] core::mtf_cascade model_of(const mtfcalc_options& o);
// f (c/mm) in o's --units, and back.
[[nodiscard]] double in_units(const mtfcalc_options& o, double f_mm);
[[nodiscard]] double in_mm(const mtfcalc_options& o, double f);
// "# frequencies in c/px (pixel pitch 0.005 mm)" for --units other than c/mm, else nothing.
void print_units(std::ostream& out, const mtfcalc_options& o);

}  // namespace mtfcalc
