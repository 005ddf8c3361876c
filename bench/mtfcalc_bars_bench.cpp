// mtfcalc bars as a whole process on a 6000 x 4000 16-bit TIFF with 12 groups (six frequencies from
// 0.01 to 0.18 cycles per pixel, each with vertical and horizontal bars of five, noise 0.01, the
// file written once by mtfcalc target): start, read, find, measure, the CSV written to /dev/null,
// exit; on one core (the child inherits an affinity of one CPU) and on every core. The counter
// peak_mb is the child's peak resident memory, file_mb the 16-bit file's samples and
// linear_mb the image as the process holds it (a float a pixel).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mtfcalc_process.h"

namespace {

constexpr double kWidth = 6000, kHeight = 4000;

const std::string& target_file() {
  static const std::string path = [] {
    const std::string p = "/tmp/mtfcalc_bars_bench_" + std::to_string(::getpid()) + ".tif";
    std::vector<std::string> args = {"target",  p,       "--size",  "6000x4000",
                                     "--pitch", "0.005", "--model", "sech:a=0.03,b=2",
                                     "--noise", "0.01",  "--bits",  "16"};
    for (double f : {0.01, 0.018, 0.032, 0.057, 0.1, 0.18})
      for (const char* angle : {"0", "90"}) {
        char group[64];
        std::snprintf(group, sizeof group, "%.17g:5:%s", f / 0.005, angle);
        args.push_back("--group");
        args.push_back(group);
      }
    if (run_mtfcalc(args) < 0) std::fprintf(stderr, "mtfcalc target failed\n");
    return p;
  }();
  return path;
}

void whole_run(benchmark::State& bench, bool one_core) {
  const std::string& file = target_file();
  const cpu_affinity_scope cores(one_core);
  double peak = 0.0;
  for (auto _ : bench) {
    peak = run_mtfcalc({"bars", file});
    if (peak < 0) bench.SkipWithError("mtfcalc bars failed");
  }
  bench.counters["peak_mb"] = peak;
  bench.counters["file_mb"] = kWidth * kHeight * 2 / 1048576.0;
  bench.counters["linear_mb"] = kWidth * kHeight * 4 / 1048576.0;
}

void mtfcalc_bars_one_core(benchmark::State& bench) {
  whole_run(bench, true);
}
void mtfcalc_bars_all_cores(benchmark::State& bench) {
  whole_run(bench, false);
}
BENCHMARK(mtfcalc_bars_one_core)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(mtfcalc_bars_all_cores)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(target_file().c_str());
  return 0;
}
