// The printer port's targets on Linux: job files in a directory, a file, FIFO or character device
// the jobs are written to, a shell command run once per job. No target holds the program: every
// descriptor is non-blocking, and a job that waits follows the serial line's rule (PrinterWait).
#include "host/printer_line.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "host/ending_signals.h"
#include "host/fd_io.h"
#include "text/message_text.h"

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

// Feeding a job to a target that may be slow, stop reading or go away.
namespace {

constexpr int kSliceMs = 5;  // the longest a job waits between two looks at its target

uint64_t steady_ms() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string seconds_text(int ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", ms / 1000.0);
  return text;
}

// Lets a slice of time pass while the target is busy; true when the job is to be given up.
[[nodiscard]] bool pause_a_slice(const PrinterWait& wait, int fd, bool want_room) {
  if (wait.pause) return wait.pause(kSliceMs);
  if (want_room) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, kSliceMs) >= 0) return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
  return false;
}

enum class FeedEnd {
  whole,        // every byte written, and a pipe's reader took them all
  given_up,     // the person at the machine gave up (ESC)
  idle,         // no byte taken for wait.idle_ms
  reader_gone,  // the reader went away (or the command ended) before taking every byte
  failed,       // a write failed; errno_value says why
};

struct [[nodiscard]] Feed {
  FeedEnd end = FeedEnd::whole;
  size_t taken = 0;  // bytes the reader took
  int errno_value = 0;
};

// Writes bytes to fd, which does not block. A pipe or FIFO is fed until its reader has taken
// every byte (what a reader leaves in the pipe when it goes is lost); reader_ended, when given,
// says that the command reading the pipe has ended.
Feed feed(int fd, const std::string& bytes, const PrinterWait& wait,
          const std::function<bool()>& reader_ended) {
  struct stat st {};
  const bool is_pipe = ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
  size_t written = 0;
  int unread = -1;  // bytes still in the pipe once the job is all in, -1 before
  uint64_t last_taken = steady_ms();
  for (;;) {
    bool taken = false;
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n > 0) {
        written += static_cast<size_t>(n);
        taken = true;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0 || errno == EAGAIN) break;
      const int error = errno;
      if (error == EPIPE) {  // what the reader left in the pipe is lost with it
        int left = 0;
        if (!is_pipe || ::ioctl(fd, FIONREAD, &left) != 0 || left < 0) left = 0;
        return {FeedEnd::reader_gone, written - std::min(written, static_cast<size_t>(left)), 0};
      }
      return {FeedEnd::failed, written, error};
    }
    const bool all_in = written == bytes.size();
    if (all_in && !is_pipe) return {FeedEnd::whole, written, 0};
    int left = 0;
    if (is_pipe && ::ioctl(fd, FIONREAD, &left) != 0) left = 0;
    if (all_in) {
      if (left == 0) return {FeedEnd::whole, written, 0};
      if (unread >= 0 && left < unread) taken = true;
      unread = left;
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & POLLERR))  // no reader any more
        return {FeedEnd::reader_gone, written - static_cast<size_t>(left), 0};
    }
    if (reader_ended && reader_ended()) {
      if (all_in && left == 0) return {FeedEnd::whole, written, 0};
      return {FeedEnd::reader_gone, written - static_cast<size_t>(left), 0};
    }
    const uint64_t now = steady_ms();
    if (taken)
      last_taken = now;
    else if (now - last_taken > static_cast<uint64_t>(wait.idle_ms))  // whole ms: > waits the limit at least
      return {FeedEnd::idle, written - static_cast<size_t>(left), 0};
    if (pause_a_slice(wait, fd, !all_in)) return {FeedEnd::given_up, written - static_cast<size_t>(left), 0};
  }
}

std::string of_the_job(const Feed& f, const std::string& bytes) {
  return std::to_string(f.taken) + " of " + std::to_string(bytes.size()) + " bytes";
}

// Closes a descriptor however the job ends (a window closed during a wait ends it with a throw).
struct OpenFd {
  int fd = -1;
  // On the way out of a failed or given-up job, whose outcome is already decided.
  ~OpenFd() { (void)close(); }
  [[nodiscard]] bool close() {
    if (fd < 0) return true;
    const bool ok = ::close(fd) == 0;
    fd = -1;
    return ok;
  }
};

}  // namespace

// A printer target that is a file (appended to), a FIFO, or a character device such as
// /dev/usb/lp0.
namespace {

class FilePrinterLine final : public PrinterLine {
 public:
  // A reader that goes away, or a file size limit, makes a write fail instead of ending the program.
  explicit FilePrinterLine(std::string path) : path_(std::move(path)) { ignore_write_signals(); }

  PrinterDelivery deliver(PrinterJobKind kind, const std::string& bytes) override {
    return deliver_within(kind, bytes, PrinterWait{});
  }
  PrinterDelivery deliver_within(PrinterJobKind, const std::string& bytes, const PrinterWait& wait) override {
    // A device path is never created: a printer that is not plugged in must not turn into a
    // plain file under /dev.
    struct stat st {};
    const bool exists = ::stat(path_.c_str(), &st) == 0;
    const bool is_device = path_.rfind("/dev/", 0) == 0 || (exists && S_ISCHR(st.st_mode));
    const bool is_fifo = exists && S_ISFIFO(st.st_mode);
    // Never blocking: a FIFO nobody reads, or a printer that is off, must not hold the program.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (is_device ? 0 : O_CREAT | O_APPEND);
    OpenFd out{::open(path_.c_str(), flags, 0666)};
    if (out.fd < 0) {
      if (errno == ENXIO && is_fifo)
        return PrinterDelivery::failure("printer port: nothing reads the FIFO '" + text::shown_name(path_) +
                                        "' (the job was not delivered)");
      return PrinterDelivery::failure(errno_message("printer port: cannot open", path_));
    }
    // A file keeps whole jobs only: one that does not fit is cut off again.
    struct stat opened {};
    const off_t length_before =
        ::fstat(out.fd, &opened) == 0 && S_ISREG(opened.st_mode) ? opened.st_size : -1;
    // A signal that ends the program in the middle of the job cuts the file back as well.
    FileLength kept_length(out.fd, length_before);
    const Feed f = feed(out.fd, bytes, wait, {});
    std::string why;
    switch (f.end) {
      case FeedEnd::whole:
        break;
      case FeedEnd::failed:
        errno = f.errno_value;
        why = errno_message("printer port: cannot write", path_);
        break;
      case FeedEnd::reader_gone:
        why = "printer port: the reader of '" + text::shown_name(path_) + "' went away after " +
              of_the_job(f, bytes);
        break;
      case FeedEnd::idle:
        why = "printer port: '" + text::shown_name(path_) + "' took no byte for " +
              seconds_text(wait.idle_ms) + " (" + of_the_job(f, bytes) + " taken)";
        break;
      case FeedEnd::given_up:
        why = "printer port: the job for '" + text::shown_name(path_) + "' was given up with ESC (" +
              of_the_job(f, bytes) + " taken)";
        break;
    }
    if (why.empty()) {
      kept_length.forget();  // before the close, which frees the descriptor's number
      if (out.close()) return {};
      why = errno_message("printer port: cannot write", path_);
    }
    const bool cut_back = length_before >= 0 && out.fd >= 0 && ::ftruncate(out.fd, length_before) == 0;
    kept_length.forget();
    return PrinterDelivery::failure(
        why + (cut_back ? "; the job was cut off the file again" : "; the job is incomplete"));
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

// A command started for one job. Whatever ends the job (also a throw from a wait), the command
// does not outlive it: one still running is told to end (TERM), then killed, and reaped; and
// once it has ended, what it left running in its process group is ended the same way.
class CommandRun {
 public:
  explicit CommandRun(pid_t pid) : pid_(pid), group_(pid) {}
  ~CommandRun() { stop(); }
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

  // True once the command has ended (reaped, its status kept, its group ended).
  [[nodiscard]] bool ended() {
    if (reaped_) return true;
    siginfo_t info{};
    int r = 0;
    while ((r = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT)) < 0 &&
           errno == EINTR) {
    }
    if (r == 0 && info.si_pid != pid_) return false;  // still running
    if (r == 0) {
      // The leader's zombie keeps the group's number from being taken: the rest can be told now.
      ::kill(-pid_, SIGTERM);
      reap();
    } else {
      reaped_ = true;  // not ours to wait for (ECHILD)
    }
    end_group_members();
    return true;
  }
  // Ends the command's process group: TERM, then KILL after a grace; true when it had to be.
  bool stop() {
    if (ended()) return false;
    ::kill(-pid_, SIGTERM);
    const uint64_t until = steady_ms() + kCommandGraceMs;
    while (!ended() && steady_ms() < until) std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
    if (!ended()) {
      ::kill(-pid_, SIGKILL);
      reap();
      end_group_members();
    }
    return true;
  }
  [[nodiscard]] bool succeeded() const { return reaped_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }
  std::string how() const {
    return WIFSIGNALED(status_) ? "signal " + std::to_string(WTERMSIG(status_))
                                : "status " + std::to_string(WEXITSTATUS(status_));
  }

 private:
  void reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    status_ = status;
  }
  // After the leader: the members it left (told TERM already) get the grace, then KILL.
  void end_group_members() {
    const uint64_t until = steady_ms() + kCommandGraceMs;
    while (::kill(-pid_, 0) == 0 && steady_ms() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
    ::kill(-pid_, SIGKILL);
    group_.forget();
  }

  pid_t pid_;
  CommandGroup group_;
  bool reaped_ = false;
  int status_ = 0;
};

class CommandPrinterLine final : public PrinterLine {
 public:
  explicit CommandPrinterLine(std::string command) : command_(std::move(command)) {
    // A command that ends before reading everything must show as EPIPE, not end this program.
    ignore_write_signals();
  }

  PrinterDelivery deliver(PrinterJobKind kind, const std::string& bytes) override {
    return deliver_within(kind, bytes, PrinterWait{});
  }
  PrinterDelivery deliver_within(PrinterJobKind, const std::string& bytes, const PrinterWait& wait) override {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
      return PrinterDelivery::failure(errno_message("printer port: cannot start", command_));
    OpenFd in{pipe_fds[0]}, out{pipe_fds[1]};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd, STDIN_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal_number : kWriteSignals) sigaddset(&defaults, signal_number);  // the usual ones back
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A process group of its own, so that ending it ends what its shell started too.
    posix_spawnattr_setpgroup(&attr, 0);
    // The signals this thread lets in now, not those held back around the start below.
    sigset_t mask;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    std::string sh = "sh", dash_c = "-c";
    char* argv[] = {sh.data(), dash_c.data(), command_.data(), nullptr};
    pid_t pid = 0;
    // The group is recorded before a signal may come in: the command never runs unrecorded.
    std::optional<EndingSignalsHeld> held(std::in_place);
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    (void)in.close();  // the read end is the command's now: closing our copy loses nothing of the job
    if (spawned != 0) {
      errno = spawned;
      return PrinterDelivery::failure(errno_message("printer port: cannot start", command_));
    }
    CommandRun run(pid);
    held.reset();
    ::fcntl(out.fd, F_SETFL, ::fcntl(out.fd, F_GETFL) | O_NONBLOCK);
    const Feed f = feed(out.fd, bytes, wait, [&run] { return run.ended(); });
    // The command sees the end of its input; what it took is f.taken, and its status says the rest.
    (void)out.close();
    const std::string name = "printer port: '" + text::shown_name(command_) + "'";
    switch (f.end) {
      case FeedEnd::whole:
        break;
      case FeedEnd::reader_gone:
        // It closed its input or ended: its status says which.
        end_within(run, wait);
        return PrinterDelivery::failure(name + " ended before taking the whole job (" + run.how() + "); " +
                                        of_the_job(f, bytes) + " taken");
      case FeedEnd::failed:
        run.stop();
        errno = f.errno_value;
        return PrinterDelivery::failure(errno_message("printer port: cannot write to", command_));
      case FeedEnd::idle:
        run.stop();
        return PrinterDelivery::failure(name + " took no byte for " + seconds_text(wait.idle_ms) + " (" +
                                        of_the_job(f, bytes) + " taken); it was stopped");
      case FeedEnd::given_up:
        run.stop();
        return PrinterDelivery::failure("printer port: the job for '" + text::shown_name(command_) +
                                        "' was given up with ESC (" + of_the_job(f, bytes) +
                                        " taken); the command was stopped");
    }
    switch (end_within(run, wait)) {
      case Ending::ended:
        break;
      case Ending::given_up:
        return PrinterDelivery::failure("printer port: the job for '" + text::shown_name(command_) +
                                        "' was given up with ESC; the command was stopped");
      case Ending::too_slow:
        return PrinterDelivery::failure(name + " took the whole job but did not end within " +
                                        seconds_text(wait.end_ms) + "; it was stopped");
    }
    if (!run.succeeded()) return PrinterDelivery::failure(name + " ended with " + run.how());
    return {};
  }

 private:
  enum class Ending { ended, given_up, too_slow };
  // Gives the command wait.end_ms to end on its own, then stops it.
  static Ending end_within(CommandRun& run, const PrinterWait& wait) {
    const uint64_t until = steady_ms() + static_cast<uint64_t>(wait.end_ms);
    while (!run.ended()) {
      if (steady_ms() > until) {  // whole ms: > waits the limit at least
        run.stop();
        return Ending::too_slow;
      }
      if (pause_a_slice(wait, -1, false)) {
        run.stop();
        return Ending::given_up;
      }
    }
    return Ending::ended;
  }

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
