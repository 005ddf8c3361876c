// The printer port's targets on Linux: job files in a directory, a file or character device the
// jobs are appended to, a shell command run once per job.
#include "host/printer_line.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <utility>

#include "host/ending_signals.h"
#include "host/fd_io.h"

extern char** environ;

namespace host {

// The printer port without a target of the user's: every job a new file in one directory.
namespace {

// prefix-YYYYMMDDTHHMMSS.mmmZ: UTC, so that the names sort by time whatever the clock's zone.
std::string job_file_name(const std::string& prefix, int64_t ms, PrinterJobKind kind) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm t{};
  gmtime_r(&seconds, &t);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms % 1000));
  return prefix + "-" + stamp + (kind == PrinterJobKind::plot ? ".hpgl" : ".prn");
}

class JobFilesLine final : public PrinterLine {
 public:
  JobFilesLine(std::string directory, std::string prefix)
      : directory_(std::move(directory)), prefix_(std::move(prefix)) {}

  PrinterDelivery deliver(PrinterJobKind kind, const std::string& bytes) override {
    using namespace std::chrono;
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Two jobs in one millisecond, or a name already taken: the name moves on by a millisecond,
    // which keeps the names in the order the jobs were made.
    if (ms <= last_ms_) ms = last_ms_ + 1;
    std::string path;
    int fd = -1;
    for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt, ++ms) {
      path = directory_ + "/" + job_file_name(prefix_, ms, kind);
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) break;
      last_ms_ = ms;
    }
    if (fd < 0) return PrinterDelivery::failure(errno_message("printer port: cannot create", path));
    const TemporaryFile incomplete(path);  // a signal that ends the program removes a part job
    bool ok = write_all(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0) ok = false;
    if (!ok) {
      PrinterDelivery failed = PrinterDelivery::failure(errno_message("printer port: cannot write", path) +
                                                        " (the job was not saved)");
      ::unlink(path.c_str());  // an incomplete job file would pass for a whole one
      return failed;
    }
    return PrinterDelivery::saved(path);
  }

 private:
  std::string directory_, prefix_;
  int64_t last_ms_ = 0;
};

}  // namespace

std::unique_ptr<PrinterLine> make_job_files_line(const std::string& directory, const std::string& prefix) {
  return std::make_unique<JobFilesLine>(directory, prefix);
}

// A printer target that is a file (appended to) or a character device such as /dev/usb/lp0.
namespace {

class FilePrinterLine final : public PrinterLine {
 public:
  explicit FilePrinterLine(std::string path) : path_(std::move(path)) {}

  PrinterDelivery deliver(PrinterJobKind, const std::string& bytes) override {
    // A device path is never created: a printer that is not plugged in must not turn into a
    // plain file under /dev.
    struct stat st {};
    const bool is_device =
        path_.rfind("/dev/", 0) == 0 || (::stat(path_.c_str(), &st) == 0 && S_ISCHR(st.st_mode));
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (is_device ? 0 : O_CREAT | O_APPEND);
    const int fd = ::open(path_.c_str(), flags, 0666);
    if (fd < 0) return PrinterDelivery::failure(errno_message("printer port: cannot open", path_));
    PrinterDelivery result;
    if (!write_all(fd, bytes.data(), bytes.size()))
      result = PrinterDelivery::failure(errno_message("printer port: cannot write", path_) +
                                        " (the job is incomplete)");
    if (::close(fd) != 0 && result.ok)
      result = PrinterDelivery::failure(errno_message("printer port: cannot write", path_) +
                                        " (the job is incomplete)");
    return result;
  }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<PrinterLine> make_file_printer_line(const std::string& path) {
  return std::make_unique<FilePrinterLine>(path);
}

// A printer target that is a shell command: one run per job, the job on its standard input.
namespace {

class CommandPrinterLine final : public PrinterLine {
 public:
  explicit CommandPrinterLine(std::string command) : command_(std::move(command)) {
    // A command that ends before reading everything must show as EPIPE, not end this program.
    std::signal(SIGPIPE, SIG_IGN);
  }

  PrinterDelivery deliver(PrinterJobKind, const std::string& bytes) override {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
      return PrinterDelivery::failure(errno_message("printer port: cannot start", command_));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);  // the command gets the usual SIGPIPE behaviour back
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    std::string sh = "sh", dash_c = "-c";
    char* argv[] = {sh.data(), dash_c.data(), command_.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(pipe_fds[0]);
    if (spawned != 0) {
      ::close(pipe_fds[1]);
      errno = spawned;
      return PrinterDelivery::failure(errno_message("printer port: cannot start", command_));
    }
    const bool written = write_all(pipe_fds[1], bytes.data(), bytes.size());
    const int write_errno = errno;
    ::close(pipe_fds[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                : "status " + std::to_string(WEXITSTATUS(status));
    const bool ended_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!written && write_errno == EPIPE)
      return PrinterDelivery::failure("printer port: '" + command_ + "' ended before taking the whole job (" +
                                      how + ")");
    if (!written) {
      errno = write_errno;
      return PrinterDelivery::failure(errno_message("printer port: cannot write to", command_));
    }
    if (!ended_well) return PrinterDelivery::failure("printer port: '" + command_ + "' ended with " + how);
    return {};
  }

 private:
  std::string command_;
};

}  // namespace

std::unique_ptr<PrinterLine> make_command_printer_line(const std::string& command) {
  return std::make_unique<CommandPrinterLine>(command);
}

std::unique_ptr<PrinterLine> make_printer_line(const std::string& target) {
  if (!target.empty() && target[0] == '|') return make_command_printer_line(target.substr(1));
  return make_file_printer_line(target);
}

}  // namespace host
