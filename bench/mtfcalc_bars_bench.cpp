// mtfcalc bars as a whole process on a 6000 x 4000 16-bit TIFF with 12 groups (six frequencies from
// 0.01 to 0.18 cycles per pixel, each with vertical and horizontal bars of five, noise 0.01, the
// file written once by mtfcalc target): start, read, find, measure, the CSV written to /dev/null,
// exit; on one core (the child inherits an affinity of one CPU) and on every core. The counter
// peak_mb is the child's peak resident memory, file_mb the 16-bit file's samples and
// linear_mb the image as the process holds it (a float a pixel).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kWidth = 6000, kHeight = 4000;

// Runs mtfcalc with args, its output to /dev/null; the child's peak resident memory in MB, or a
// negative number when it failed.
double run_mtfcalc(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = MTF_MTFCALC;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1.0;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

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
  cpu_set_t saved;
  CPU_ZERO(&saved);
  sched_getaffinity(0, sizeof saved, &saved);
  if (one_core) {
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &saved)) {
        CPU_SET(cpu, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  double peak = 0.0;
  for (auto _ : bench) {
    peak = run_mtfcalc({"bars", file});
    if (peak < 0) bench.SkipWithError("mtfcalc bars failed");
  }
  sched_setaffinity(0, sizeof saved, &saved);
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
