// A printer target that is a shell command: one run per job, the job on its standard input.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/fd_io.h"
#include "host/printer_line.h"

extern char** environ;

namespace machine {

namespace {

class CommandPrinterLine final : public PrinterLine {
 public:
  explicit CommandPrinterLine(std::string command) : command_(std::move(command)) {
    // A command that ends before reading everything must show as EPIPE, not end this program.
    std::signal(SIGPIPE, SIG_IGN);
  }

  bool deliver(PrinterJobKind, const std::string& bytes, std::string&, std::string& error) override {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      error = errno_message("printer port: cannot start", command_);
      return false;
    }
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
      error = errno_message("printer port: cannot start", command_);
      return false;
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
    bool ok = true;
    if (!written && write_errno == EPIPE) {
      error = "printer port: '" + command_ + "' ended before taking the whole job (" + how + ")";
      ok = false;
    } else if (!written) {
      errno = write_errno;
      error = errno_message("printer port: cannot write to", command_);
      ok = false;
    } else if (!ended_well) {
      error = "printer port: '" + command_ + "' ended with " + how;
      ok = false;
    }
    return ok;
  }

 private:
  std::string command_;
};

}  // namespace

std::unique_ptr<PrinterLine> make_command_printer_line(const std::string& command) {
  return std::make_unique<CommandPrinterLine>(command);
}

}  // namespace machine
