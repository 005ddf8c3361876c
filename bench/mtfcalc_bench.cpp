// mtfcalc as a whole process: start, a 25-term normalised conversion of 100,000 samples, its CSV
// written (to /dev/null), exit; on one core (the child inherits an affinity of one CPU, so mtfcalc
// itself starts no threads) and on all of them.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
