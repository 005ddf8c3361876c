#include "mtfcalc/mtfcalc_command.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/coltman.h"
#include "core/error_sweep.h"
#include "core/measured_conversion.h"
#include "core/measurement_file.h"
#include "core/model_fit.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "mtfcalc/mtf2ctf_command.h"
#include "mtfcalc/mtfcalc_options.h"
#include "mtfcalc/mtfcalc_progress.h"
#include "mtfcalc/number_text.h"

namespace mtfcalc {

namespace {

constexpr auto kQuietRun = std::chrono::seconds(1);
// Rows of CSV formatted at a time, and what formatting one row costs in the units of worker_count:
// a 25-term sample counts 2,500 of them and takes the kernel about 35 ns, a row of three numbers
// about 150 ns.
constexpr size_t kRowsPerPiece = 4096;
constexpr int64_t kFormatCost = 10000;

struct refusal {
  std::string message;
};

[[noreturn]] void refuse(const std::string& message) {
  throw refusal{message};
}

// Limits next to the largest double can still round a sample past it.
void check_grid(const std::vector<double>& freq) {
  for (double f : freq)
    if (!std::isfinite(f)) refuse("--to: range from --from too wide");
}

void print_rows(std::ostream& out, const char* header, const std::vector<double>& freq,
                const std::vector<double>& model, const std::vector<double>* derived) {
  out << header << '\n';
  // Rows formatted in pieces, several pieces at once on the cores for a long output (the shortest
  // text of a double costs about 50 ns), each piece written in order.
  const size_t rows = freq.size();
  const size_t pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
  const int32_t workers = core::worker_count(rows, kFormatCost);
  const size_t batch = std::max<size_t>(1, static_cast<size_t>(workers) * 2);
  std::vector<std::string> texts(std::min(batch, pieces));
  for (size_t first = 0; first < pieces; first += batch) {
    const size_t count = std::min(batch, pieces - first);
    core::for_sample_blocks(count, workers, [&](size_t from, size_t to) {
      for (size_t k = from; k < to; ++k) {
        std::string& text = texts[k];
        text.clear();
        const size_t begin = (first + k) * kRowsPerPiece, end = std::min(rows, begin + kRowsPerPiece);
        for (size_t i = begin; i < end; ++i) {
          append_number(text, freq[i]);
          text += ',';
          append_number(text, model[i]);
          if (derived != nullptr) {
            text += ',';
            append_number(text, (*derived)[i]);
          }
          text += '\n';
        }
      }
    });
    for (size_t k = 0; k < count; ++k)
      out.write(texts[k].data(), static_cast<std::streamsize>(texts[k].size()));
  }
}

// --input as messages name it.
std::string input_name(const mtfcalc_options& o) {
  return o.input == core::kStandardInputName ? "standard input" : o.input;
}

// The measured points of --input, or a refusal naming file, line and column.
std::vector<core::measured_point> measured_points(const mtfcalc_options& o) {
  const core::measurement_file_text file = core::read_measurement_file(o.input);
  if (!file.text) refuse(input_name(o) + ": " + file.why);
  core::measurement_read read = core::read_measurements(*file.text, o.column);
  if (read.error)
    refuse(input_name(o) + ":" + std::to_string(read.error->line) + ":" + std::to_string(read.error->column) +
           ": " + read.error->message);
  return std::move(read.points);
}

int run_ctf2mtf(const mtfcalc_options& o, std::ostream& out) {
  const std::vector<core::measured_point> points = measured_points(o);
  if (o.max_frequency && *o.max_frequency < points.back().freq)
    refuse("--max-frequency: " + number_text(*o.max_frequency) + " is below the last measured frequency " +
           number_text(points.back().freq));
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  out << "freq,measured,mtf,terms_in_range\n";
  for (const core::measured_conversion_row& row :
       core::convert_measured(points, multipliers, o.terms, o.max_frequency))
    out << number_text(row.freq) << ',' << number_text(row.measured) << ',' << number_text(row.mtf) << ','
        << row.terms_in_range << '\n';
  return kDone;
}

int run_fit(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  const std::vector<core::measured_point> points = measured_points(o);
  if (points.size() > core::kMostFitPoints) {
    const size_t every = (points.size() + core::kMostFitPoints - 1) / core::kMostFitPoints;
    refuse("fit: " + input_name(o) + ": " + std::to_string(points.size()) + " measured points, at most " +
           std::to_string(core::kMostFitPoints) + "; thin the data (keep one line in " +
           std::to_string(every) + ")");
  }
  std::atomic<int32_t> iterations{0};
  core::model_fit_result fit;
  run_with_progress(
      [&] { fit = core::fit_model(points, o.kind, &iterations); },
      [&](bool done) {
        err << "mtfcalc: fit: " << points.size() << " points, " << iterations.load()
            << (done ? " iterations, done"
                     : " iterations done (at most " + std::to_string(core::kMostFitIterations) + ")")
            << '\n'
            << std::flush;
      });
  if (!fit.fitted) {
    err << "mtfcalc: fit: " << input_name(o) << ": cannot fit: " << fit.why << '\n';
    return kCannotFit;
  }
  out << "a,b,a_stderr,b_stderr,rms_residual,iterations\n"
      << number_text(fit.a) << ',' << number_text(fit.b) << ',' << number_text(fit.a_stderr) << ','
      << number_text(fit.b_stderr) << ',' << number_text(fit.rms_residual) << ',' << fit.iterations << '\n';
  return kDone;
}

int run_sweep(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  std::vector<double> freq(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.to, o.points - 1, freq);
  check_grid(freq);
  const size_t pairs = o.a_list.size() * o.b_list.size();
  std::atomic<size_t> done{0};
  // Progress from a thread of its own that sleeps until the next report is due or the sweep ends.
  std::mutex lock;
  std::condition_variable wake;
  bool finished = false, reported = false;
  const auto report = [&] {
    std::unique_lock<std::mutex> hold(lock);
    for (auto next = std::chrono::steady_clock::now() + kQuietRun;; next += kQuietRun) {
      if (wake.wait_until(hold, next, [&] { return finished; })) return;
      err << "mtfcalc: sweep: " << done.load() << " of " << pairs << " (A, B) pairs done\n" << std::flush;
      reported = true;
    }
  };
  std::thread reporter;
  try {
    reporter = std::thread(report);
  } catch (const std::system_error&) {
    // no thread for it: the same rows, without progress reports
  }
  out << "a,b,terms,max_error\n";
  std::string line;
  core::sweep_max_errors(o.a_list, o.b_list, o.terms_list, o.normalise, {o.from, o.to, o.points}, done,
                         [&](const core::sweep_row& row) {
                           line.clear();
                           append_number(line, row.a);
                           line += ',';
                           append_number(line, row.b);
                           line += ',' + std::to_string(row.terms) + ',';
                           append_number(line, row.max_error);
                           line += '\n';
                           // Under the reporter's lock: out and err may be one stream.
                           std::lock_guard<std::mutex> hold(lock);
                           out << line;
                         });
  {
    std::lock_guard<std::mutex> hold(lock);
    finished = true;
  }
  wake.notify_all();
  if (reporter.joinable()) reporter.join();
  if (reported) err << "mtfcalc: sweep: " << pairs << " of " << pairs << " (A, B) pairs done\n";
  return kDone;
}

int run(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  if (o.help) {
    out << mtfcalc_usage(o.command);
    return kDone;
  }
  if (o.command == "table") {
    if (o.csv) {
      out << "freq,square\n";
      for (double f : core::kSquareWaveTableFrequencies)
        out << number_text(f) << ',' << number_text(core::square_wave_response(o.a, o.b, f)) << '\n';
      return kDone;
    }
    for (const std::string& line : core::square_wave_table(o.a, o.b)) out << line << '\n';
    return kDone;
  }
  if (o.command == "ctf2mtf") return run_ctf2mtf(o, out);
  if (o.command == "mtf2ctf") return run_mtf2ctf(measured_points(o), o.max_frequency, out, err);
  if (o.command == "fit") return run_fit(o, out, err);
  if (o.command == "sweep") return run_sweep(o, out, err);
  const size_t n = static_cast<size_t>(o.points);
  std::vector<double> freq(n), model(n), derived(n);
  if (o.command == "model") {
    core::frequency_grid(o.from, o.to, static_cast<int32_t>(n) - 1, freq);
    check_grid(freq);
    for (size_t i = 0; i < n; ++i) model[i] = core::mtf_model(o.a, o.b, freq[i]);
    print_rows(out, "freq,model", freq, model, nullptr);
  } else if (o.command == "square") {
    core::fill_square_wave_curves(o.a, o.b, o.from, o.to, freq, model, derived);
    check_grid(freq);
    print_rows(out, "freq,model,square", freq, model, &derived);
  } else {
    std::array<double, core::kColtmanTableSize> multipliers{};
    core::init_coltman_multipliers(multipliers);
    core::fill_coltman_curves(o.a, o.b, multipliers, o.terms, o.normalise, o.from, o.to, freq, model,
                              derived);
    check_grid(freq);
    if (o.max_error_only) {
      out << number_text(core::max_error(derived, model, static_cast<int32_t>(n))) << '\n';
    } else {
      print_rows(out, "freq,model,coltman", freq, model, &derived);
    }
  }
  return kDone;
}

}  // namespace

int mtfcalc_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const parsed_mtfcalc_options parsed = parse_mtfcalc_options(args);
  if (!parsed.options) {
    err << "mtfcalc: " << parsed.message << '\n';
    return kBadArguments;
  }
  try {
    return run(*parsed.options, out, err);
  } catch (const refusal& bad) {
    err << "mtfcalc: " << bad.message << '\n';
    return kBadArguments;
  }
}

}  // namespace mtfcalc
