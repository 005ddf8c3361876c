// A plot and a hard copy through the whole program to printer targets that misbehave: a full
// disk, a FIFO nobody reads, a FIFO reader that stops or leaves, commands that end early, fail,
// never read or never end. Seeded: each run draws its target and the target's numbers. Every
// run is bounded, ends with the job delivered whole or reported failed (the tone, row 20, one
// notice), and the program goes on to its exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "device/machine_access.h"
#include "host/printer_line.h"
#include "shell/mtfsimul_main.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/printed_page.h"
#include "support/scenario.h"
#include "support/wait_bounds.h"

namespace {

namespace fs = std::filesystem;

constexpr int kErrorTone = 1500;
// A 4-term Coltman run plotted on the parallel port (about 25 KB, within a pipe's 64 KiB), or
// COPY on the main menu (a hard copy of several pipes' worth); then the exit.
const std::string kPlot = "DOWN DOWN RETURN HOME \"4\" RETURN RETURN DOWN RETURN DOWN DOWN RETURN ";
const std::string kCopy = "COPY ";
const std::string kExit = "ESC RETURN RETURN";

// The other end of a FIFO, open before the job: takes up to `take` bytes, then leaves or, when
// hold, keeps the FIFO open without reading until the run is over.
class FifoReader {
 public:
  FifoReader(const std::string& path, size_t take, bool hold)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {
    thread_ = std::thread([this, take, hold] {
      char buffer[4096];
      while (!done_ && taken_ < take) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, take - taken_));
        if (n <= 0) break;
        taken_ += static_cast<size_t>(n);
      }
      if (!hold) {
        ::close(fd_);
        fd_ = -1;
      }
      while (hold && !done_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  }
  ~FifoReader() {
    done_ = true;
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
  std::atomic<bool> done_{false};
  size_t taken_ = 0;
  std::thread thread_;
};

// One target of a run: its printer line, what it got (for one that can deliver), and whatever
// must live as long as the run (a reader, a mount).
struct Target {
  std::string what;  // for the failure messages
  std::string printer;
  bool can_deliver = false;    // a target that takes the whole job when all goes well
  std::string delivered_to;    // the file that then holds exactly the job ("" for none)
  std::shared_ptr<void> keep;  // a reader thread or a mount, ended after the run
};

enum class Kind {
  file,
  full_disk,
  fifo_without_reader,
  fifo_reader_that_stops,
  fifo_reader_that_leaves,
  fifo_reader_that_takes_all,
  command_exits_early,
  command_fails,
  command_never_reads,
  command_never_ends,
  command_takes_all,
};
constexpr Kind kKinds[] = {Kind::file,
                           Kind::full_disk,
                           Kind::fifo_without_reader,
                           Kind::fifo_reader_that_stops,
                           Kind::fifo_reader_that_leaves,
                           Kind::fifo_reader_that_takes_all,
                           Kind::command_exits_early,
                           Kind::command_fails,
                           Kind::command_never_reads,
                           Kind::command_never_ends,
                           Kind::command_takes_all};

// A target of kind in dir, its numbers drawn from random; no target when kind cannot be made
// here (a tmpfs needs the right to mount).
std::optional<Target> make_target(Kind kind, const std::string& dir, std::mt19937& random) {
  auto number = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  const std::string out = dir + "/out";
  const std::string fifo = dir + "/fifo";
  Target t;
  switch (kind) {
    case Kind::file:
      t = {"a file", out, true, out, nullptr};
      break;
    case Kind::full_disk: {
      const std::string disk = dir + "/disk";
      fs::create_directories(disk);
      if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) return std::nullopt;
      const std::string file = disk + "/out";
      std::ofstream(file) << std::string(static_cast<size_t>(number(1, 8000)), '#');
      t = {"a file on a full disk", file, false, "",
           std::shared_ptr<void>(nullptr, [disk](void*) { ::umount(disk.c_str()); })};
      break;
    }
    case Kind::fifo_without_reader:
      ::mkfifo(fifo.c_str(), 0600);
      t = {"a FIFO nobody reads", fifo, false, "", nullptr};
      break;
    case Kind::fifo_reader_that_stops:
    case Kind::fifo_reader_that_leaves:
    case Kind::fifo_reader_that_takes_all: {
      ::mkfifo(fifo.c_str(), 0600);
      const bool all = kind == Kind::fifo_reader_that_takes_all;
      const size_t take = all ? SIZE_MAX : static_cast<size_t>(number(0, 20000));
      t = {"a FIFO reader taking " + std::to_string(take) + " bytes", fifo, false, "",
           std::make_shared<FifoReader>(fifo, take, kind == Kind::fifo_reader_that_stops)};
      t.can_deliver = all;  // what it took is not kept; that the job went whole is what counts
      break;
    }
    case Kind::command_exits_early: {
      const std::string command = "|head -c " + std::to_string(number(0, 20000)) + " >/dev/null";
      t = {command, command, false, "", nullptr};
      break;
    }
    case Kind::command_fails: {
      const std::string command = "|cat >'" + out + "'; exit " + std::to_string(number(1, 125));
      t = {command, command, false, "", nullptr};
      break;
    }
    case Kind::command_never_reads: {
      const std::string command = number(0, 1) ? "|exec sleep 100" : "|exec tail -f /dev/null";
      t = {command, command, false, "", nullptr};
      break;
    }
    case Kind::command_never_ends: {
      const std::string command = "|cat >'" + out + "'; exec sleep 100";
      t = {command, command, false, "", nullptr};
      break;
    }
    case Kind::command_takes_all: {
      const std::string command = "|cat >'" + out + "'";
      t = {command, command, true, out, nullptr};
      break;
    }
  }
  return t;
}

// Runs script against t with short limits; the run ends at the exit, the job delivered whole
// or reported as failed.
void run_against(const Target& t, const std::string& script) {
  SCOPED_TRACE(t.what);
  const std::string printer = t.printer;
  const auto start = std::chrono::steady_clock::now();
  ScenarioResult r = run_scenario(script + kExit, [printer] {
    machine::Machine& m = device::the_machine();
    m.printer.idle_limit_ms = 300;
    m.printer.end_limit_ms = 300;
    m.printer.set_line(host::make_printer_line(printer));
    mtfsimul_main();
  });
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, kWithinLimits);
  ASSERT_EQ(r.status, headless::kStatusProgramEnded) << r.error;
  const std::string job = printer_bytes(r.machine());
  ASSERT_GT(job.size(), 1000u);
  const std::vector<std::string>& notices = r.rig->host.notices();
  int error_tones = 0;
  for (const HeardTone& heard : r.heard()) {
    if (heard.ms != kErrorTone) continue;
    ++error_tones;
    EXPECT_TRUE(heard.row.starts_with("プリンタ出力不能")) << heard.row;
  }
  if (error_tones == 0) {
    EXPECT_TRUE(t.can_deliver) << "reported whole: " << (notices.empty() ? "" : notices[0]);
    EXPECT_TRUE(notices.empty()) << notices[0];
    if (!t.delivered_to.empty()) {
      EXPECT_TRUE(read_bytes(t.delivered_to) == job) << "the job did not arrive whole";
    }
  } else {
    EXPECT_EQ(error_tones, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(t.can_deliver) << notices[0];
    EXPECT_TRUE(notices[0].starts_with("printer port: ")) << notices[0];
    EXPECT_EQ(notices[0].find('\n'), std::string::npos) << notices[0];
  }
}

void run_seeded(const std::string& script, uint32_t seed) {
  std::mt19937 random(seed);
  for (int pass = 0; pass < 2; ++pass) {
    for (const Kind kind : kKinds) {
      const std::string dir = scenario_temp_dir();
      std::optional<Target> t = make_target(kind, dir, random);
      if (!t) continue;
      SCOPED_TRACE("seed " + std::to_string(seed) + " pass " + std::to_string(pass));
      run_against(*t, script);
      t.reset();  // the reader or the mount goes before the directory
      fs::remove_all(dir);
    }
  }
}

TEST(HostilePrinter, APlotIsDeliveredWholeOrReportedAndTheProgramEndsCleanly) {
  Bound bound(300);
  run_seeded(kPlot, 18);
}

TEST(HostilePrinter, AHardCopyIsDeliveredWholeOrReportedAndTheProgramEndsCleanly) {
  Bound bound(300);
  run_seeded(kCopy, 1990);
}

// ESC while a plot waits on a target that takes nothing: the job is given up at once (the
// limits are the defaults here, a minute), and the menu takes the keys after it.
TEST(HostilePrinter, EscGivesUpAPlotThatWaitsOnItsTarget) {
  Bound bound(120);
  const std::string dir = scenario_temp_dir();
  for (const std::string& printer : {std::string("|exec sleep 100"), dir + "/fifo"}) {
    SCOPED_TRACE(printer);
    std::shared_ptr<FifoReader> reader;
    if (printer[0] != '|') {
      ::mkfifo(printer.c_str(), 0600);
      reader = std::make_shared<FifoReader>(printer, 0, true);
    }
    const auto start = std::chrono::steady_clock::now();
    ScenarioResult r = run_scenario(kPlot + "ESC@1 " + kExit, [printer] {
      device::the_machine().printer.set_line(host::make_printer_line(printer));
      mtfsimul_main();
    });
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), kWithinLimits);
    ASSERT_EQ(r.status, headless::kStatusProgramEnded) << r.error;
    EXPECT_EQ(r.tones(), std::vector<int>{kErrorTone});
    ASSERT_EQ(r.rig->host.notices().size(), 1u);
    EXPECT_NE(r.rig->host.notices()[0].find("was given up with ESC"), std::string::npos)
        << r.rig->host.notices()[0];
  }
}

}  // namespace
