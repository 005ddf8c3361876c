// mtfcalc as a whole process: start, a 25-term normalised conversion of 100,000 samples, its CSV
// written (to /dev/null), exit; on one core (the child inherits an affinity of one CPU, so mtfcalc
// itself starts no threads) and on all of them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

bool run_mtfcalc(const std::vector<std::string>& args) {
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
  if (started != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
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

}  // namespace

BENCHMARK_MAIN();
