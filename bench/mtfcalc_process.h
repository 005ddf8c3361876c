// mtfcalc as a whole process, for the benchmarks that time a run from start to exit: the program
// of MTF_MTFCALC started with its output to /dev/null, and the run kept to one core.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Runs mtfcalc with args; the child's peak resident memory in MB, or a negative number when it
// could not start or did not exit with 0.
inline double run_mtfcalc(const std::vector<std::string>& args) {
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

// While it lives, this process and the children it starts run on the first CPU of its affinity
// (so mtfcalc itself starts no threads); with one_core false it changes nothing.
class cpu_affinity_scope {
 public:
  explicit cpu_affinity_scope(bool one_core) {
    CPU_ZERO(&saved_);
    sched_getaffinity(0, sizeof saved_, &saved_);
    if (!one_core) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~cpu_affinity_scope() { sched_setaffinity(0, sizeof saved_, &saved_); }
  cpu_affinity_scope(const cpu_affinity_scope&) = delete;
  cpu_affinity_scope& operator=(const cpu_affinity_scope&) = delete;

 private:
  cpu_set_t saved_;
};
