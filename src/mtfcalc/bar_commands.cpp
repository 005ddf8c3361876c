#include "mtfcalc/bar_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/bar_contrast_file.h"
#include "core/bar_mtf.h"
#include "core/bar_response.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "mtfcalc/library_model_commands.h"
#include "mtfcalc/mtfcalc_command.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

[[nodiscard]] core::mtf_cascade model_of(const mtfcalc_options& o) {
  return o.model ? *o.model : core::sech_power_model(o.a, o.b);
}

[[nodiscard]] const char* method_name(core::bar_mtf_method method) {
  switch (method) {
    case core::bar_mtf_method::coltman:
      return "coltman";
    case core::bar_mtf_method::fundamental:
      return "fundamental";
    case core::bar_mtf_method::fit:
      return "fit";
  }
  return "";
}

void add(std::string& line, double value) {
  line += ',';
  core::append_number(line, value);
}

void print_bands(std::ostream& out, const mtfcalc_options& o, int32_t failed) {
  out << "# mc_p5,mc_p50,mc_p95: 5, 50 and 95 % of " << o.replicates << " Monte-Carlo replicates (seed "
      << o.seed << "), each contrast drawn normally about its value with its uncertainty";
  if (failed > 0) out << "; " << failed << " replicates whose fit failed left out";
  out << '\n';
}

}  // namespace

int run_bars_response(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  if (!(o.from > 0.0)) return refused(err, "--from: " + core::number_text(o.from) + " is not above 0");
  const core::mtf_cascade model = model_of(o);
  std::vector<double> freq(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.to, o.points - 1, freq);
  print_sign_change(out, model, freq);
  std::string header = "freq,model,square";
  for (int32_t n : o.bars_list)
    header += ",peak_to_valley_" + std::to_string(n) + ",fundamental_" + std::to_string(n);
  out << header << '\n';
  for (double f : freq) {
    std::string line;
    core::append_number(line, f);
    add(line, core::mtf_value(model, f));
    add(line, core::square_wave_of(model, f));
    for (int32_t n : o.bars_list) {
      const core::bar_group_response r = core::bar_response(model, f, n);
      if (!r.estimates.measured)
        return refused(
            err, "bars " + std::to_string(n) + " at " + core::number_text(f) + " c/mm: " + r.estimates.why);
      add(line, r.estimates.peak_to_valley.value);
      add(line, r.estimates.fundamental.value);
    }
    out << line << '\n';
  }
  return kDone;
}

int run_bar_mtf(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  const std::string name = o.input == core::kStandardInputName ? "standard input" : text::shown_name(o.input);
  const core::measurement_file_text file = core::read_measurement_file(o.input);
  if (!file.text) return refused(err, name + ": " + file.why);
  const core::bar_contrast_read read = core::read_bar_contrasts(*file.text);
  if (read.error)
    return refused(err, name + ":" + std::to_string(read.error->line) + ":" +
                            std::to_string(read.error->column) + ": " + read.error->message);
  core::bar_mtf_options options;
  options.method = o.method;
  options.estimate = o.estimate;
  // Without --model, the sech power with its family's defaults (A 0.3, B 2.0): the fit's start.
  const core::mtf_family_row& sech = core::family_row(core::mtf_family::sech_power);
  options.model = o.model ? *o.model : core::sech_power_model(sech.defaults[0], sech.defaults[1]);
  options.replicates = o.replicates;
  options.seed = static_cast<uint64_t>(o.seed);
  double highest = 0.0;
  for (const core::bar_contrast& p : read.points) highest = std::max(highest, p.freq);
  options.grid.resize(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.highest ? *o.highest : highest, o.points - 1, options.grid);
  const core::bar_mtf_result result = core::bar_mtf(read.points, options);
  if (!result.done) {
    err << "mtfcalc: bar-mtf: " << name << ": " << result.why << '\n';
    return kCannotFit;
  }
  const char* method = method_name(o.method);
  out << "# bar-mtf: method " << method << ", contrasts read as "
      << (o.estimate == core::bar_estimate_kind::fundamental ? "the fundamental's amplitude"
                                                             : "peak-to-valley")
      << ", model " << core::mtf_cascade_text(options.model) << '\n';
  if (o.method != core::bar_mtf_method::coltman && result.fit.fitted) {
    const std::vector<std::string> names = core::cascade_parameter_names(result.fit.model);
    out << "# " << (o.method == core::bar_mtf_method::fit ? "fitted" : "the correction's model, fitted")
        << ":";
    for (size_t k = 0; k < names.size(); ++k)
      out << ' ' << names[k] << " = " << core::number_text(result.fit.parameters[k]) << " +- "
          << core::number_text(result.fit.stderr_of(k));
    out << "; chi-square " << core::number_text(result.fit.chi_square) << " for "
        << result.fit.degrees_of_freedom << " degrees of freedom\n";
  }
  if (o.method == core::bar_mtf_method::fundamental && !result.fit.fitted)
    out << "# the correction uses the given model (its fit failed: " << result.fit.why << ")\n";
  if (result.sign_change)
    out << "# the " << (o.method == core::bar_mtf_method::fit ? "fitted " : "correction's ")
        << "MTF changes sign at " << core::number_text(*result.sign_change)
        << " c/mm: beyond it bar contrasts read reversed and Coltman's series does not hold\n";
  print_bands(out, o, result.failed_replicates);
  switch (o.method) {
    case core::bar_mtf_method::coltman:
      out << "# coltman: 25 terms; the response at k f is interpolated linearly between measured frequencies "
             "and "
             "counts as 0 beyond the last; terms_in_range: the terms that fell inside. Groups of one "
             "frequency "
             "are merged (bars 0: of several counts)\n"
          << "method,freq,bars,measured,mtf,mc_p5,mc_p50,mc_p95,terms_in_range\n";
      break;
    case core::bar_mtf_method::fundamental:
      out << "# fundamental: mtf = measured x correction, the correction M(f) over the group's predicted "
             "fundamental (held fixed over the replicates)\n"
          << "method,freq,bars,measured,correction,mtf,mc_p5,mc_p50,mc_p95\n";
      break;
    case core::bar_mtf_method::fit:
      out << "# cov_p5,cov_p95: the fit's covariance band, mtf -+ 1.645 standard deviations\n"
          << "method,freq,mtf,mc_p5,mc_p50,mc_p95,cov_p5,cov_p95\n";
      break;
  }
  for (const core::bar_mtf_row& row : result.rows) {
    std::string line = method;
    add(line, row.freq);
    if (o.method != core::bar_mtf_method::fit) {
      line += ',' + std::to_string(row.bars);
      add(line, row.measured);
    }
    if (o.method == core::bar_mtf_method::fundamental) add(line, row.correction);
    add(line, row.mtf);
    add(line, row.monte_carlo.p5);
    add(line, row.monte_carlo.p50);
    add(line, row.monte_carlo.p95);
    if (o.method == core::bar_mtf_method::fit) {
      add(line, row.cov_p5);
      add(line, row.cov_p95);
    }
    if (o.method == core::bar_mtf_method::coltman) line += ',' + std::to_string(row.terms_in_range);
    out << line << '\n';
  }
  return kDone;
}

}  // namespace mtfcalc
