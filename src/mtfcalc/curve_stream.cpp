#include "mtfcalc/curve_stream.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/coltman.h"
#include "core/coltman_max_error.h"
#include "core/grid_blocks.h"
#include "core/model_kernel.h"
#include "core/number_text.h"
#include "core/running_max_error.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"
#include "mtfcalc/mtfcalc_command.h"
#include "mtfcalc/mtfcalc_progress.h"

namespace mtfcalc {

namespace {

// Samples a block: 24 bytes each in the arrays and some 60 in the text, a few megabytes, and
// enough for every core to take part in each block's sums; with fewer cores smaller blocks, down
// to kSamplesPerCore for one, whose arrays stay in its cache and cost fewer page faults (a
// fresh page of memory costs about a microsecond here).
constexpr size_t kBlockSamples = size_t{1} << 17;
constexpr size_t kSamplesPerCore = size_t{1} << 14;

size_t block_samples() {
  return std::min(kBlockSamples, static_cast<size_t>(core::available_cores()) * kSamplesPerCore);
}

// Rows of CSV formatted at a time, and what formatting one row costs in the units of worker_count:
// a 25-term sample counts 2,500 of them and takes the kernel about 35 ns, a row of three numbers
// about 150 ns.
constexpr size_t kRowsPerPiece = 4096;
constexpr int64_t kFormatCost = 10000;

const char* header_of(sech_curve curve) {
  switch (curve) {
    case sech_curve::model:
      return "freq,model";
    case sech_curve::square:
      return "freq,model,square";
    case sech_curve::coltman:
      break;
  }
  return "freq,model,coltman";
}

// The rows of one block as text, in pieces formatted several at once on the cores, each piece
// written in order (under lock: the progress line may share the stream).
void write_rows(std::ostream& out, std::mutex& lock, std::span<const double> freq,
                std::span<const double> model, std::span<const double> derived) {
  const size_t rows = freq.size();
  const size_t pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
  const int32_t workers = core::worker_count(rows, kFormatCost);
  const size_t batch = std::max<size_t>(1, static_cast<size_t>(workers) * 2);
  std::vector<std::string> texts(std::min(batch, pieces));
  const size_t columns = derived.empty() ? 2 : 3;
  for (size_t first = 0; first < pieces; first += batch) {
    const size_t count = std::min(batch, pieces - first);
    core::for_sample_blocks(count, workers, [&](size_t from, size_t to) {
      for (size_t k = from; k < to; ++k) {
        std::string& text = texts[k];
        text.clear();
        const size_t begin = (first + k) * kRowsPerPiece, end = std::min(rows, begin + kRowsPerPiece);
        for (size_t i = begin; i < end; ++i) {
          const std::array<double, 3> row{freq[i], model[i], columns == 3 ? derived[i] : 0.0};
          core::append_csv_row(text, std::span<const double>(row).first(columns));
        }
      }
    });
    const std::lock_guard<std::mutex> hold(lock);
    for (size_t k = 0; k < count; ++k)
      out.write(texts[k].data(), static_cast<std::streamsize>(texts[k].size()));
  }
}

}  // namespace

int stream_sech_curve(sech_curve curve, const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  const size_t block = block_samples();
  core::grid_blocks grid(o.from, o.to, o.points, block);
  // Limits next to the largest double can still round a sample past it.
  if (!grid.finite()) return refused(err, "--to: range from --from too wide");
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  const bool max_error_only = curve == sech_curve::coltman && o.max_error_only;
  const char* const name = curve == sech_curve::model    ? "model"
                           : curve == sech_curve::square ? "square"
                                                         : "coltman";
  std::mutex lock;
  std::condition_variable wake;
  bool finished = false;
  bool reported = false;
  std::atomic<int64_t> done{0};
  // Progress from a thread of its own that sleeps until the next report is due or the run ends;
  // a run of one block has none.
  const auto report = [&] {
    std::unique_lock<std::mutex> hold(lock);
    for (auto next = std::chrono::steady_clock::now() + kProgressInterval;; next += kProgressInterval) {
      if (wake.wait_until(hold, next, [&] { return finished; })) return;
      err << "mtfcalc: " << name << ": " << done.load() << " of " << grid.points() << " points done\n"
          << std::flush;
      reported = true;
    }
  };
  std::thread reporter;
  if (grid.points() > static_cast<int64_t>(block)) {
    try {
      reporter = std::thread(report);
    } catch (const std::system_error&) {
      // no thread for it: the same rows, without progress reports
    }
  }
  if (!max_error_only) {
    const std::lock_guard<std::mutex> hold(lock);
    out << header_of(curve) << '\n';
  }
  core::running_max_error largest;
  std::vector<double> freq, model, derived;
  while (out && grid.next(freq)) {
    model.resize(freq.size());
    derived.resize(curve == sech_curve::model ? 0 : freq.size());
    if (max_error_only) {
      // The model only where it can decide the figure: model holds the kernel's estimates.
      largest.add(core::coltman_max_error(o.a, o.b, multipliers, o.terms, o.normalise, freq, derived, model));
    } else {
      if (curve == sech_curve::coltman) {
        core::coltman_at(o.a, o.b, multipliers, o.terms, o.normalise, freq, model, derived);
      } else {
        core::model_at(o.a, o.b, freq, model);
        if (curve == sech_curve::square) core::square_wave_at(o.a, o.b, freq, derived);
      }
      write_rows(out, lock, freq, model, derived);
    }
    done = grid.done();
  }
  {
    const std::lock_guard<std::mutex> hold(lock);
    finished = true;
  }
  wake.notify_all();
  if (reporter.joinable()) reporter.join();
  if (reported)
    err << "mtfcalc: " << name << ": " << done.load() << " of " << grid.points() << " points done\n";
  if (max_error_only) out << core::number_text(largest.value()) << '\n';
  return kDone;
}

}  // namespace mtfcalc
