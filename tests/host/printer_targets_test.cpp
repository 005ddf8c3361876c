// The printer port's targets under hostile readers: a FIFO nobody reads, a reader that stops or
// goes away, commands that end early, fail, never read or never end, a file that fills its disk.
// Every job ends delivered whole or failed with its reason, within a bound, and the program
// lives on. The waits use short limits (host::PrinterWait); the defaults are a minute and 5 s.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/printer_line.h"
#include "support/golden_files.h"
#include "support/wait_bounds.h"

namespace {

namespace fs = std::filesystem;

std::string job_of(size_t n) {
  std::string job;
  for (size_t i = 0; i < n; ++i) job += static_cast<char>('A' + i % 26);
  return job;
}

host::PrinterWait short_wait() {
  host::PrinterWait w;
  w.idle_ms = 300;
  w.end_ms = 500;
  return w;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PrinterTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("printer_targets_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// The other end of a FIFO: opened before the job, it takes up to `take` bytes, then either
// leaves (closes) or holds the FIFO open without reading until the test lets it go.
class FifoReader {
 public:
  FifoReader(const std::string& path, size_t take, bool leave) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_ = std::thread([this, take, leave] { run(take, leave); });
  }
  ~FifoReader() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  // What a reader that leaves took: it ends on its own once it has taken its share or the
  // writer has closed.
  std::string got() {
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  void run(size_t take, bool leave) {
    char buffer[4096];
    while (!done_ && got_.size() < take) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, take - got_.size()));
      if (n <= 0) break;  // the writer closed
      got_.append(buffer, static_cast<size_t>(n));
    }
    if (leave) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    while (!done_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  int fd_ = -1;
  std::atomic<bool> done_{false};
  std::string got_;
  std::thread thread_;
};

TEST_F(PrinterTargets, AFifoNobodyReadsFailsTheJobAtOnce) {
  Bound bound(60);
  const std::string fifo = (dir / "plotter").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  const host::PrinterDelivery d = host::make_printer_line(fifo)->deliver(host::PrinterJobKind::plot, "IN;\r");
  EXPECT_LT(seconds_since(start), kWithinLimits);
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(d.error, "printer port: nothing reads the FIFO '" + fifo + "' (the job was not delivered)");
}

TEST_F(PrinterTargets, AFifoReaderThatTakesTheWholeJobGetsItWhole) {
  Bound bound(60);
  const std::string fifo = (dir / "plotter").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string job = job_of(300000);  // more than the pipe holds
  FifoReader reader(fifo, job.size(), true);
  const host::PrinterDelivery d =
      host::make_printer_line(fifo)->deliver_within(host::PrinterJobKind::hard_copy, job, short_wait());
  EXPECT_TRUE(d.ok) << d.error;
  EXPECT_TRUE(reader.got() == job);
}

// A reader that leaves: past the pipe's size the write fails with EPIPE (SIGPIPE would end the
// program); within it the job fits in the pipe and what the reader left there is lost.
TEST_F(PrinterTargets, AFifoReaderThatLeavesEarlyFailsTheJob) {
  Bound bound(60);
  const std::string fifo = (dir / "plotter").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const size_t size : {size_t{200000}, size_t{30000}}) {
    FifoReader reader(fifo, 1000, true);
    const host::PrinterDelivery d =
        host::make_printer_line(fifo)->deliver_within(host::PrinterJobKind::plot, job_of(size), short_wait());
    EXPECT_FALSE(d.ok) << size;
    EXPECT_EQ(d.error.rfind("printer port: the reader of '" + fifo + "' went away after ", 0), 0u) << d.error;
    EXPECT_NE(d.error.find(" of " + std::to_string(size) + " bytes"), std::string::npos) << d.error;
  }
}

TEST_F(PrinterTargets, AReaderThatStopsReadingFailsTheJobAfterTheIdleLimit) {
  Bound bound(60);
  const std::string fifo = (dir / "plotter").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const size_t size : {size_t{200000}, size_t{3000}}) {
    FifoReader reader(fifo, 1000, false);
    const auto start = std::chrono::steady_clock::now();
    const host::PrinterDelivery d =
        host::make_printer_line(fifo)->deliver_within(host::PrinterJobKind::plot, job_of(size), short_wait());
    const double took = seconds_since(start);
    EXPECT_GE(took, 0.3) << size;
    EXPECT_LT(took, kWithinLimits) << size;
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.error, "printer port: '" + fifo + "' took no byte for 0.3 s (1000 of " +
                           std::to_string(size) + " bytes taken); the job is incomplete");
  }
}

TEST_F(PrinterTargets, EscGivesUpAJobThatWaits) {
  Bound bound(60);
  const std::string fifo = (dir / "plotter").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  host::PrinterWait wait;  // the default limits: only ESC ends these waits soon
  int pauses = 0;
  wait.pause = [&pauses](int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return ++pauses == 20;  // the person at the machine presses ESC
  };
  {
    FifoReader reader(fifo, 0, false);
    const host::PrinterDelivery d =
        host::make_printer_line(fifo)->deliver_within(host::PrinterJobKind::plot, job_of(100), wait);
    EXPECT_EQ(d.error, "printer port: the job for '" + fifo +
                           "' was given up with ESC (0 of 100 bytes taken)" + "; the job is incomplete");
    EXPECT_EQ(pauses, 20);
  }
  for (const std::string command : {"exec tail -f /dev/null", "cat >/dev/null; exec sleep 100"}) {
    pauses = 0;
    const auto start = std::chrono::steady_clock::now();
    const host::PrinterDelivery d =
        host::make_printer_line("|" + command)->deliver_within(host::PrinterJobKind::plot, job_of(100), wait);
    EXPECT_LT(seconds_since(start), kWithinLimits) << command;
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.error.rfind("printer port: the job for '" + command + "' was given up with ESC", 0), 0u)
        << d.error;
    EXPECT_TRUE(d.error.ends_with("the command was stopped")) << d.error;
  }
}

// A command is the job: it must take every byte and end well within the limits, or the job
// fails and the command does not outlive it.
TEST_F(PrinterTargets, ACommandMustTakeTheWholeJobAndEnd) {
  Bound bound(240);
  const std::string out = (dir / "out").string();
  const std::string pid_file = (dir / "pid").string();
  const struct {
    std::string command;
    size_t size;
    std::string error;  // "" for a job delivered whole; else the start of the reason
  } cases[] = {
      {"cat >'" + out + "'", 200000, ""},
      {"true", 100,
       "printer port: 'true' ended before taking the whole job (status 0); 0 of 100 bytes taken"},
      {"head -c 1000 >/dev/null", 30000,
       "printer port: 'head -c 1000 >/dev/null' ended before taking the whole job (status 0); "},
      {"head -c 1000 >/dev/null", 300000,
       "printer port: 'head -c 1000 >/dev/null' ended before taking the whole job (status 0); "},
      {"exit 3", 100, "printer port: 'exit 3' ended before taking the whole job (status 3)"},
      {"cat >/dev/null; exit 4", 100, "printer port: 'cat >/dev/null; exit 4' ended with status 4"},
      // A command of several lines is named on one line, whole.
      {"cat >/dev/null\nexit 5", 100, "printer port: 'cat >/dev/null\\x0Aexit 5' ended with status 5"},
      {"echo $$ >'" + pid_file + "'; exec tail -f /dev/null", 100,
       "printer port: 'echo $$ >'" + pid_file +
           "'; exec tail -f /dev/null' took no byte for 0.3 s (0 of 100 bytes taken); it was stopped"},
      {"echo $$ >'" + pid_file + "'; exec sleep 100", 100,
       "printer port: 'echo $$ >'" + pid_file +
           "'; exec sleep 100' took no byte for 0.3 s (0 of 100 bytes taken); it was stopped"},
      {"echo $$ >'" + pid_file + "'; cat >/dev/null; exec sleep 100", 100,
       "printer port: 'echo $$ >'" + pid_file +
           "'; cat >/dev/null; exec sleep 100' took the whole job but did not end within 0.5 s; it was "
           "stopped"},
      // It ignores TERM: KILL follows.
      {"trap '' TERM; echo $$ >'" + pid_file + "'; cat >/dev/null; while :; do sleep 0.1; done", 100,
       "printer port: 'trap '' TERM; echo $$ >'" + pid_file +
           "'; cat >/dev/null; while :; do sleep 0.1; done' took the whole job but did not end within 0.5 s; "
           "it was stopped"},
  };
  for (const auto& c : cases) {
    fs::remove(pid_file);
    const std::string job = job_of(c.size);
    const auto start = std::chrono::steady_clock::now();
    const host::PrinterDelivery d = host::make_printer_line("|" + c.command)
                                        ->deliver_within(host::PrinterJobKind::plot, job, short_wait());
    EXPECT_LT(seconds_since(start), kWithinLimits) << c.command;
    EXPECT_EQ(d.ok, c.error.empty()) << c.command;
    EXPECT_EQ(d.error.substr(0, c.error.size()), c.error) << c.command;
    if (c.error.empty()) {
      EXPECT_TRUE(read_bytes(out) == job);
    }
    if (fs::exists(pid_file)) {  // the command's shell is gone, not left running
      const pid_t pid = std::stoi(read_bytes(pid_file));
      EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH) << c.command;
    }
  }
}

// A disk that fills during a job: the file gets its length before the job back.
TEST_F(PrinterTargets, AnAppendedFileThatFillsItsDiskKeepsOnlyWholeJobs) {
  Bound bound(60);
  const fs::path file = dir / "plots.hpgl";
  std::ofstream(file) << "IN;\r";
  auto line = host::make_printer_line(file.string());
  {
    // A file size limit stands in for the full disk: the write fails with EFBIG.
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &before);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 16384;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const host::PrinterDelivery d = line->deliver(host::PrinterJobKind::plot, job_of(65536));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.error, "printer port: cannot write '" + file.string() +
                           "': File too large; the job was cut off the file again");
    EXPECT_TRUE(read_bytes(file) == "IN;\r") << fs::file_size(file) << " bytes";
  }
  EXPECT_TRUE(line->deliver(host::PrinterJobKind::plot, "PU;\r").ok);
  EXPECT_EQ(read_bytes(file), "IN;\rPU;\r");

  const fs::path disk = dir / "small";
  fs::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  const fs::path on_disk = disk / "plots.hpgl";
  std::ofstream(on_disk) << "IN;\r";
  const host::PrinterDelivery d =
      host::make_printer_line(on_disk.string())->deliver(host::PrinterJobKind::plot, job_of(65536));
  const std::string left = read_bytes(on_disk);
  ::umount(disk.c_str());
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(d.error, "printer port: cannot write '" + on_disk.string() +
                         "': No space left on device; the job was cut off the file again");
  EXPECT_TRUE(left == "IN;\r") << left.size() << " bytes";
}

}  // namespace
