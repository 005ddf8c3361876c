/*
 * Evaluates a model of the library over a frequency grid, or fits its parameters to measured
 * points, and prints the result as CSV. The three curve commands share print_curve, which checks
 * the grid, writes the comment lines and header, then the rows; each command supplies just its
 * extra column. In those rows the frequency is printed in the units the user gave, while the model
 * is evaluated in c/mm. The fit instead hands the library's fitter a callback that predicts each
 * measured value from a trial model.
 */
#include "mtfcalc/library_model_commands.h"

#include <cmath>
#include <string>

#include "core/bar_model_fit.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "mtfcalc/mtfcalc_command.h"

namespace mtfcalc {

namespace {

[[nodiscard]] std::vector<double> grid_of(const mtfcalc_options& o) {
  std::vector<double> freq(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.to, o.points - 1, freq);
  return freq;
}

// Tests the whole grid before any output, so a refused range leaves no partial CSV on out.
[[nodiscard]] bool finite_grid(const std::vector<double>& freq, std::ostream& err) {
  for (double f : freq)
    if (!std::isfinite(f)) {
      (void)refused(err, "--to: range from --from too wide");  // the status is the caller's
      return false;
    }
  return true;
}

// Column(line, model, f) adds the command's own column at f (c/mm).
template <typename Column>
int print_curve(const mtfcalc_options& o, const char* header, std::ostream& out, std::ostream& err,
                Column&& column) {
  // Two parallel arrays: grid stays in --units for the first column, and freq holds the same
  // points in c/mm for the model. Index i must mean the same point in both.
  const std::vector<double> grid = grid_of(o);
  if (!finite_grid(grid, err)) return kBadArguments;
  const core::mtf_cascade model = model_of(o);
  std::vector<double> freq;
  for (double f : grid) freq.push_back(in_mm(o, f));
  // The comment lines go out ahead of the header, so the rows below it are uninterrupted.
  print_units(out, o);
  print_sign_change(out, model, freq, o);
  out << header << '\n';
  std::string line;
  for (size_t i = 0; i < grid.size(); ++i) {
    const double f = freq[i];
    line.clear();
    core::append_number(line, grid[i]);
    line += ',';
    core::append_number(line, core::mtf_value(model, f));
    // The callback appends its own leading comma, which lets a command without an extra column
    // append nothing.
    column(line, model, f);
    line += '\n';
    out << line;
  }
  return kDone;
}

}  // namespace

bool uses_library_model(const mtfcalc_options& o) {
  return o.model && !core::is_sech_power_alone(*o.model);
}

// Works on a copy and leaves o as it was. When --model is unset or names something else, A and B
// pass through unchanged.
mtfcalc_options with_sech_power_of_model(const mtfcalc_options& o) {
  mtfcalc_options copy = o;
  if (o.model && core::is_sech_power_alone(*o.model)) {
    copy.a = o.model->factors[0].parameter[0];
    copy.b = o.model->factors[0].parameter[1];
  }
  return copy;
}

void print_sign_change(std::ostream& out, const core::mtf_cascade& model, const std::vector<double>& freq,
                       const mtfcalc_options& o) {
  // The place found is in c/mm like freq, hence the conversion before printing.
  if (const std::optional<double> at = core::first_sign_change(model, freq))
    out << "# the MTF changes sign at " << core::number_text(in_units(o, *at)) << ' '
        << core::frequency_unit_name(o.units)
        << ": beyond it bar contrasts read reversed and Coltman's series does not hold\n";
}

bool uses_other_units(const mtfcalc_options& o) {
  return o.units != core::frequency_unit::cycles_per_mm;
}

// A model given in the options takes precedence over A and B.
core::mtf_cascade model_of(const mtfcalc_options& o) {
  return o.model ? *o.model : core::sech_power_model(o.a, o.b);
}

double in_units(const mtfcalc_options& o, double f_mm) {
  return core::convert_frequency(f_mm, core::frequency_unit::cycles_per_mm, o.units, o.scale);
}

double in_mm(const mtfcalc_options& o, double f) {
  return core::convert_frequency(f, o.units, core::frequency_unit::cycles_per_mm, o.scale);
}

void print_units(std::ostream& out, const mtfcalc_options& o) {
  // In c/mm nothing is written, so the output begins with whatever the caller prints next.
  if (!uses_other_units(o)) return;
  out << "# frequencies in " << core::frequency_unit_name(o.units);
  if (o.scale.pitch_mm) out << ", pixel pitch " << core::number_text(*o.scale.pitch_mm) << " mm";
  if (o.scale.height_px) out << ", picture height " << core::number_text(*o.scale.height_px) << " px";
  out << '\n';
}

int run_library_model(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  // The column is empty because print_curve already writes the model's value.
  return print_curve(o, "freq,model", out, err, [](std::string&, const core::mtf_cascade&, double) {});
}

int run_library_square(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  return print_curve(o, "freq,model,square", out, err,
                     [](std::string& line, const core::mtf_cascade& model, double f) {
                       line += ',';
                       core::append_number(line, core::square_wave_of(model, f));
                     });
}

int run_library_coltman(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  if (o.max_error_only) {
    const std::vector<double> freq = grid_of(o);
    if (!finite_grid(freq, err)) return kBadArguments;
    double largest = 0.0;
    for (double f : freq)
      largest = std::fmax(largest, std::fabs(core::coltman_of(*o.model, o.terms, o.normalise, f) -
                                             core::mtf_value(*o.model, f)));
    out << core::number_text(largest) << '\n';
    return kDone;
  }
  return print_curve(o, "freq,model,coltman", out, err,
                     [&](std::string& line, const core::mtf_cascade& model, double f) {
                       line += ',';
                       core::append_number(line, core::coltman_of(model, o.terms, o.normalise, f));
                     });
}

// Needs o.model set: it is the model whose parameters are fitted. Points go to the model as they
// are, so their frequencies must be in c/mm.
int run_library_fit(const std::vector<core::measured_point>& points, const mtfcalc_options& o,
                    std::ostream& out, std::ostream& err) {
  std::vector<double> values, ones(points.size(), 1.0);
  for (const core::measured_point& p : points) values.push_back(p.value);
  // For CTF data the prediction is the model's square-wave response, so the parameters found still
  // describe the MTF and not the CTF.
  const bool ctf = o.kind == core::fit_kind::ctf;
  // Fills v with one prediction a point, in the order of values, since the fitter compares the two
  // by index. It captures locals by reference and so must not outlive this call.
  const core::model_prediction predict = [&](const core::mtf_cascade& model, std::vector<double>& v) {
    v.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
      v[i] = ctf ? core::square_wave_of(model, points[i].freq) : core::mtf_value(model, points[i].freq);
    return true;
  };
  const core::bar_model_fit fit = core::fit_model_parameters(values, ones, *o.model, predict);
  // Nothing has been written to out yet, so a failed fit leaves it empty and gives its reason on
  // err.
  if (!fit.fitted) {
    err << "mtfcalc: fit: cannot fit: " << (fit.why.empty() ? "the model cannot be evaluated" : fit.why)
        << '\n';
    return kCannotFit;
  }
  // Unit weights: the standard errors take the residuals' own scatter.
  const double scale = fit.degrees_of_freedom > 0 ? std::sqrt(fit.chi_square / fit.degrees_of_freedom) : 0.0;
  const std::vector<std::string> names = core::cascade_parameter_names(fit.model);
  // Header and row grow in the same order, parameters first and then their errors, so each name
  // stands over its number. Every entry ends in a comma, ready for the two fixed columns.
  std::string header, row;
  for (const std::string& name : names) header += name + ',';
  for (const std::string& name : names) header += name + "_stderr,";
  for (double p : fit.parameters) row += core::number_text(p) + ',';
  // With a chi-square of 0.08 on 8 degrees of freedom the scale is sqrt(0.01) = 0.1. With as many
  // parameters as points no scatter is left to judge by, and the errors print as 0.
  for (size_t k = 0; k < names.size(); ++k) row += core::number_text(fit.stderr_of(k) * scale) + ',';
  // The RMS divides by the number of points, not the degrees of freedom: 0.09 over 9 points gives
  // 0.1.
  out << header << "rms_residual,iterations\n"
      << row << core::number_text(std::sqrt(fit.chi_square / static_cast<double>(points.size()))) << ','
      << fit.iterations << '\n';
  return kDone;
}

}  // namespace mtfcalc
