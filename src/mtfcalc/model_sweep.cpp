/*
 * Measures how far Coltman's series, cut off after a given number of terms, strays from the true
 * MTF of each model in a sweep. set_sweep_models expands the listed parameter values into one
 * model per combination, model_sweep_refusal then bounds the work, and run_model_sweep computes
 * and prints it. The three share the options: the run takes the models, term counts and grid as
 * already checked and does not repeat the size rules.
 */
#include "mtfcalc/model_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/mtf_models.h"
#include "core/number_text.h"
#include "core/square_wave.h"
#include "mtfcalc/mtfcalc_command.h"
#include "mtfcalc/option_values.h"

namespace mtfcalc {

namespace {

// Models one sweep may name, rows it may print and model evaluations it may take (each Coltman
// term at each sample costs a 100-harmonic square-wave sum): about a minute on 15 cores.
constexpr double kMostSweepModels = 100000;
constexpr double kMostSweepRows = 1000000;
constexpr double kMostModelEvaluations = 1e9;

// A piece of the model's text: fixed text, or a parameter's list of values.
struct text_piece {
  std::string fixed;
  std::vector<double> values;  // empty: fixed text
};

// Pieces alternate between fixed text and lists, starting and ending with fixed text. For
// "sech:a=0.1:0.5:0.1,b=1" they are "sech:a=", the list from 0.1 to 0.5, and ",b=1"; the colon
// after sech stays fixed because no '=' precedes it.
[[nodiscard]] core::refusal split_lists(std::string_view text, std::vector<text_piece>& pieces) {
  // A value runs from '=' to the next ',' or '*'; only there does a ':' make a list.
  size_t at = 0;
  std::string fixed;
  while (at < text.size()) {
    const char c = text[at];
    fixed += c;
    ++at;
    if (c != '=') continue;
    const size_t end = std::min(text.find(',', at), text.find('*', at));
    const std::string_view value =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (value.find(':') == std::string_view::npos) {
      fixed += value;
    } else {
      pieces.push_back({fixed, {}});
      fixed.clear();
      text_piece list;
      if (core::refusal why = read_list(value, list.values)) return why;
      pieces.push_back(std::move(list));
    }
    at += value.size();
  }
  pieces.push_back({fixed, {}});
  return std::nullopt;
}

[[nodiscard]] double max_terms(const mtfcalc_options& o) {
  const auto most = std::max_element(o.terms_list.begin(), o.terms_list.end());
  return most == o.terms_list.end() ? 0.0 : static_cast<double>(*most);
}

}  // namespace

core::refusal set_sweep_models(std::string_view text, mtfcalc_options& o) {
  std::vector<text_piece> pieces;
  if (core::refusal why = split_lists(text, pieces)) return why;
  // Counted in double and tested before a model is built: a product of long lists could wrap round
  // in size_t and slip under the limit.
  double combinations = 1.0;
  for (const text_piece& p : pieces)
    if (!p.values.empty()) combinations *= static_cast<double>(p.values.size());
  if (combinations > kMostSweepModels)
    return core::number_text(combinations) + " models from the lists, at most 100000";
  o.sweep_models.clear();
  std::vector<size_t> lists;  // the pieces that are lists
  for (size_t k = 0; k < pieces.size(); ++k)
    if (!pieces[k].values.empty()) lists.push_back(k);
  std::vector<size_t> index(pieces.size(), 0);
  while (true) {
    std::string one;
    for (size_t k = 0; k < pieces.size(); ++k)
      one += pieces[k].values.empty() ? pieces[k].fixed : core::number_text(pieces[k].values[index[k]]);
    // Each combination is read as a complete model text. A refusal here returns with the earlier
    // models already in o.sweep_models, so the caller must drop the options.
    core::mtf_cascade_read read = core::read_mtf_cascade(one);
    if (read.why) return read.why;
    o.sweep_models.push_back(std::move(read.model));
    // The next combination, the last list fastest; done when the first wraps round.
    size_t d = lists.size();
    while (true) {
      // Counts like an odometer: lists of 2 and 3 values give the indexes 00, 01, 02, 10, 11, 12,
      // then both wrap and d reaches 0. Without lists d starts at 0, so exactly one model is made.
      if (d == 0) return std::nullopt;
      const size_t k = lists[--d];
      if (++index[k] < pieces[k].values.size()) break;
      index[k] = 0;
    }
  }
}

core::refusal model_sweep_refusal(const mtfcalc_options& o) {
  if (o.sweep_models.empty()) return std::nullopt;
  // The A and B lists sweep the sech power; a model's values are written in its own text.
  if (o.a_list != std::vector<double>{0.3} || o.b_list != std::vector<double>{2.0})
    return "--a and --b sweep the sech power; with --model write the values in the model "
           "(sech:a=0.1:0.5:0.1,b=1:3:1)";
  const double models = static_cast<double>(o.sweep_models.size());
  const double rows = models * static_cast<double>(o.terms_list.size());
  if (rows > kMostSweepRows)
    return core::number_text(rows) + " combinations (models x terms), at most 1000000";
  // For example, 10 models at 200 points with up to 10 terms cost 10 x 200 x 10 x 100 = 2000000.
  // Zero terms are charged as one.
  const double evaluations = models * o.points * std::max(max_terms(o), 1.0) * core::kSquareWaveHarmonics;
  if (evaluations > kMostModelEvaluations)
    return core::number_text(evaluations) + " model evaluations (" + std::to_string(o.points) + " points x " +
           core::number_text(models) + " models x " + core::number_text(max_terms(o)) +
           " terms x 100 harmonics), at most 1000000000; fewer --points or shorter lists";
  return std::nullopt;
}

int run_model_sweep(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  std::vector<double> freq(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.to, o.points - 1, freq);
  for (double f : freq)
    if (!std::isfinite(f)) return refused(err, "--to: range from --from too wide");
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  const int32_t most = static_cast<int32_t>(max_terms(o));
  const size_t models = o.sweep_models.size(), counts = o.terms_list.size();
  // One cell for each model and term count. A block writes only the cells of its own models, so
  // blocks with separate model ranges need no lock.
  std::vector<double> largest(models * counts, 0.0);
  // Each model's partial sums give every term count at once.
  const auto sweep = [&](size_t first, size_t last) {
    // partial[n] is the series after n terms, so each requested count must lie between 0 and most,
    // and most within the multiplier table.
    std::vector<double> partial(static_cast<size_t>(most) + 1);
    for (size_t m = first; m < last; ++m) {
      const core::mtf_cascade& model = o.sweep_models[m];
      for (double f : freq) {
        double sum = 0.0, at_zero = 0.0;
        partial[0] = 0.0;
        for (int32_t j = 0; j < most; ++j) {
          // The sign of a multiplier belongs to the term, not the frequency: -5 samples the wave
          // at 5f and subtracts a fifth of it.
          sum += core::square_wave_of(model, std::fabs(multipliers[j]) * f) / multipliers[j];
          at_zero += 1.0 / multipliers[j];
          partial[static_cast<size_t>(j) + 1] = o.normalise ? sum / at_zero : sum * core::kPiOverFour;
        }
        const double truth = core::mtf_value(model, f);
        for (size_t t = 0; t < counts; ++t) {
          double& worst = largest[m * counts + t];
          worst = std::fmax(worst, std::fabs(partial[static_cast<size_t>(o.terms_list[t])] - truth));
        }
      }
    }
  };
  const int64_t cost = static_cast<int64_t>(freq.size()) * std::max(most, 1) * core::kSquareWaveHarmonics;
  core::for_sample_blocks(models, core::worker_count(models, cost), sweep);
  std::string line;
  // The models differ only in parameter values, so the first one's names head the columns for all.
  for (const std::string& name : core::cascade_parameter_names(o.sweep_models[0])) line += name + ',';
  out << line << "terms,max_error\n";
  for (size_t m = 0; m < models; ++m) {
    const std::vector<double> values = core::cascade_parameters(o.sweep_models[m]);
    for (size_t t = 0; t < counts; ++t) {
      line.clear();
      for (double v : values) {
        core::append_number(line, v);
        line += ',';
      }
      line += std::to_string(o.terms_list[t]) + ',';
      core::append_number(line, largest[m * counts + t]);
      line += '\n';
      out << line;
    }
  }
  return kDone;
}

}  // namespace mtfcalc
