// mtfcalc as a whole process: start, a 25-term normalised conversion of 100,000 samples, its CSV
// written (to /dev/null), exit; on one core (the child inherits an affinity of one CPU, so mtfcalc
// itself starts no threads) and on all of them. And past a million points, written a block at a
// time: 10^6, 10^7 and 10^8 samples (A 0.2, B 1.5, 0 to 20 c/mm), the CSV and --max-error, on all
// cores, with the time per point and the process's peak resident size (counter peak_MiB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "mtfcalc_process.h"

namespace {

void whole_run(benchmark::State& bench, bool one_core) {
  const cpu_affinity_scope cores(one_core);
  for (auto _ : bench)
    if (run_mtfcalc({"coltman", "--terms", "25", "--points", "100000", "--normalise"}) < 0)
      bench.SkipWithError("mtfcalc failed");
}

void mtfcalc_coltman_one_core(benchmark::State& bench) {
  whole_run(bench, true);
}
void mtfcalc_coltman_all_cores(benchmark::State& bench) {
  whole_run(bench, false);
}
BENCHMARK(mtfcalc_coltman_one_core)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(mtfcalc_coltman_all_cores)->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0): the points; range(1): 1 for --max-error alone.
void mtfcalc_many_points(benchmark::State& bench) {
  const std::string points = std::to_string(bench.range(0));
  std::vector<std::string> args = {"coltman", "--terms", "25", "--normalise", "--a", "0.2",      "--b",
                                   "1.5",     "--from",  "0",  "--to",        "20",  "--points", points};
  if (bench.range(1) == 1) args.emplace_back("--max-error");
  double peak_mib = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : bench)
    if ((peak_mib = run_mtfcalc(args)) < 0) bench.SkipWithError("mtfcalc failed");
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  bench.counters["peak_MiB"] = peak_mib;
  bench.counters["ns_per_point"] = ns / (static_cast<double>(bench.range(0)) *
                                         static_cast<double>(std::max<int64_t>(bench.iterations(), 1)));
}
BENCHMARK(mtfcalc_many_points)
    ->ArgsProduct({{1000000, 10000000, 100000000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
