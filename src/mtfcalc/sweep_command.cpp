/*
 * Runs the sweep over A, B and term count, or hands the whole request to the model sweep when
 * sweep models are given. sweep_size_refusal weighs a request by rows, series sums and memory;
 * run_sweep does not repeat those checks. During a sweep core::sweep_max_errors passes each
 * finished row to a callback that writes it as CSV, while a reporter thread reads the shared count
 * of finished pairs. One mutex covers the rows, the reports and the flag that ends the reporter.
 */
#include "mtfcalc/sweep_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/error_sweep.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "mtfcalc/model_sweep.h"
#include "mtfcalc/mtfcalc_command.h"

namespace mtfcalc {

namespace {

constexpr auto kQuietRun = std::chrono::seconds(1);
// Rows of one sweep: a million already fill a spreadsheet many times over.
constexpr double kMaxSweepRows = 1000000;
// Series sums of one sweep (samples x pairs x terms): about a minute on 15 cores.
constexpr double kMaxSweepSums = 1e9;
// Memory one sweep holds at once.
constexpr double kMaxSweepBytes = 1e9;

// Prints a double without decimals: 1e9 gives 1000000000, where std::to_string would add .000000.
std::string whole(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace

core::refusal sweep_size_refusal(const mtfcalc_options& o) {
  if (!o.sweep_models.empty()) return model_sweep_refusal(o);
  // Multiplied as doubles, so that long lists cannot wrap an integer product and slip under the
  // limit. 200 A x 200 B x 30 term counts make 1200000 rows, which is refused.
  const double rows = static_cast<double>(o.a_list.size()) * static_cast<double>(o.b_list.size()) *
                      static_cast<double>(o.terms_list.size());
  if (rows > kMaxSweepRows)
    return std::to_string(static_cast<long long>(rows)) + " combinations (A x B x terms), at most 1000000";
  const core::sweep_cost cost = core::sweep_cost_of(o.a_list.size(), o.b_list.size(), o.terms_list, o.points);
  // Needs a term list that is not empty: max_element of an empty one returns its end, which must
  // not be read.
  const int32_t most_terms = *std::max_element(o.terms_list.begin(), o.terms_list.end());
  if (cost.sums > kMaxSweepSums)
    return whole(cost.sums) + " series sums (" + std::to_string(o.points) + " points x " +
           whole(static_cast<double>(o.a_list.size() * o.b_list.size())) + " (A, B) pairs x " +
           std::to_string(std::max(most_terms, 1)) + " terms), at most " + whole(kMaxSweepSums) +
           "; fewer --points or shorter lists";
  if (cost.bytes > kMaxSweepBytes) {
    char figure[64];
    std::snprintf(figure, sizeof figure, "%.1f GB", cost.bytes / 1e9);
    return std::string(figure) + " of memory at once (" + std::to_string(o.points) + " points for each of " +
           std::to_string(cost.workers) + " workers), at most 1 GB; fewer --points";
  }
  return std::nullopt;
}

int run_sweep(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  if (!o.sweep_models.empty()) return run_model_sweep(o, out, err);
  std::vector<double> freq(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.to, o.points - 1, freq);
  // Two finite ends can still lie so far apart that their difference overflows a double. This
  // comes before the CSV header, so a refused range writes nothing to out.
  for (double f : freq)
    if (!std::isfinite(f)) return refused(err, "--to: range from --from too wide");
  const size_t pairs = o.a_list.size() * o.b_list.size();
  std::atomic<size_t> done{0};
  // Progress from a thread of its own that sleeps until the next report is due or the sweep ends.
  std::mutex lock;
  std::condition_variable wake;
  bool finished = false, reported = false;
  const auto report = [&] {
    std::unique_lock<std::mutex> hold(lock);
    // Each due time is reckoned from the last due time, not from when the report was printed, so
    // the reports keep to whole seconds after the start. The wait gives up the lock while it
    // sleeps, which lets rows be written between reports.
    for (auto next = std::chrono::steady_clock::now() + kQuietRun;; next += kQuietRun) {
      // True as soon as finished is set, even if that happened before the wait began; false means
      // the time is up and a report is due.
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
                           core::append_number(line, row.a);
                           line += ',';
                           core::append_number(line, row.b);
                           line += ',' + std::to_string(row.terms) + ',';
                           core::append_number(line, row.max_error);
                           line += '\n';
                           // Under the reporter's lock: out and err may be one stream.
                           std::lock_guard<std::mutex> hold(lock);
                           out << line;
                         });
  {
    // Set under the lock, so the change cannot fall between the reporter's test of finished and
    // its going to sleep, where the wake-up would be lost.
    std::lock_guard<std::mutex> hold(lock);
    finished = true;
  }
  wake.notify_all();
  // The reporter uses this function's locals, so it must end before they do. Once it is joined,
  // reported and err can be used without the lock.
  if (reporter.joinable()) reporter.join();
  // Closes the progress only if some was shown; a run shorter than kQuietRun stays silent.
  if (reported) err << "mtfcalc: sweep: " << pairs << " of " << pairs << " (A, B) pairs done\n";
  return kDone;
}

}  // namespace mtfcalc
