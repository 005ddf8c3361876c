// mtfcalc as a whole process: start, a 25-term normalised conversion of 100,000 samples, its CSV
// written (to /dev/null), exit; on one core (the child inherits an affinity of one CPU, so mtfcalc
// itself starts no threads) and on all of them. And past a million points, written a block at a
// time: 10^6, 10^7 and 10^8 samples (A 0.2, B 1.5, 0 to 20 c/mm), the CSV and --max-error, on all
// cores, with the time per point and the process's peak resident size (counter peak_MiB).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs mtfcalc with args, its output to /dev/null; false when it fails. peak_kib: its peak
// resident size.
bool run_mtfcalc(const std::vector<std::string>& args, long* peak_kib = nullptr) {
  std::vector<char*> argv;
  std::string program = MTF_MTFCALC;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (peak_kib != nullptr) *peak_kib = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void whole_run(benchmark::State& bench, bool one_core) {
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
  for (auto _ : bench)
    if (!run_mtfcalc({"coltman", "--terms", "25", "--points", "100000", "--normalise"}))
      bench.SkipWithError("mtfcalc failed");
  sched_setaffinity(0, sizeof saved, &saved);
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
  long peak_kib = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : bench)
    if (!run_mtfcalc(args, &peak_kib)) bench.SkipWithError("mtfcalc failed");
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  bench.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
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
