// SIGTERM, SIGINT and SIGHUP ending the whole program (the mtfsimul binary, headless): in the
// middle of a plot over a pty the tty gets back the settings it had before (compared with
// tcgetattr), and in the middle of a settings save no temporary file is left and MTFSIMUL.DEF
// keeps its old bytes; each run ends with the signal's own status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "device/machine_access.h"
#include "frontend/headless/headless_runner.h"
#include "host/program_files.h"
#include "machine/machine.h"
#include "shell/mtfsimul_main.h"
#include "shell/program_state.h"
#include "support/fresh_run.h"
#include "support/plotter_standin.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kRunLimitMs = 20000;

const char* signal_name(int s) {
  return s == SIGTERM ? "SIGTERM" : s == SIGINT ? "SIGINT" : "SIGHUP";
}

std::string scratch_dir() {
  std::string templ = (fs::temp_directory_path() / "mtf_signal_run_XXXXXX").string();
  return ::mkdtemp(templ.data()) ? templ : std::string();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// mtfsimul run headless in dir on the key script dir/script.txt, with more options and variables;
// the ending signals at their defaults in it, whatever the test's runner ignores.
pid_t start_mtfsimul(const std::string& dir, const std::vector<std::string>& options,
                     const std::vector<std::string>& variables = {}) {
  std::vector<std::string> args = {std::string(MTF_BIN_DIR) + "/mtfsimul", "--headless", dir + "/script.txt",
                                   "--settings", dir + "/MTFSIMUL.DEF"};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text(variables);
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());  // job files land in dir
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir + "/err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int s : kSignals) sigaddset(&defaults, s);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// The variables that make tests/tools/signal_mid_save.cpp send signal_number at the first call
// (fsync or write) on a file whose path contains name_part.
std::vector<std::string> signal_mid_save(const std::string& call, int signal_number,
                                         const std::string& name_part) {
  return {"LD_PRELOAD=" + std::string(MTF_SIGNAL_MID_SAVE), "MTF_SIGNAL_AT=" + call,
          "MTF_SIGNAL=" + std::to_string(signal_number), "MTF_SIGNAL_NAME=" + name_part,
          // a sanitizer build's run-time need not come first
          "ASAN_OPTIONS=verify_asan_link_order=0"};
}

// The child's wait status, or -1 (and the child killed) when it has not ended within ms.
int wait_for_end(pid_t pid, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// The tty of a plotter stand-in set as a user left it: canonical, echoing, 9600 baud, XON/XOFF,
// min 1. Returns its fd (the settings in before), or -1.
int users_tty(const PlotterStandIn& plotter, termios& before) {
  const int tty = ::open(plotter.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (tty < 0 || ::tcgetattr(tty, &before) != 0) return -1;
  before.c_lflag |= ICANON | ECHO | ISIG;
  before.c_iflag |= IXON | IXOFF | ICRNL;
  before.c_cflag &= ~CRTSCTS;
  before.c_cc[VMIN] = 1;
  cfsetispeed(&before, B9600);
  cfsetospeed(&before, B9600);
  if (::tcsetattr(tty, TCSANOW, &before) != 0 || ::tcgetattr(tty, &before) != 0) return -1;
  return tty;
}

// A 4-term normalised Coltman run, item 4, the RS-232C destination, its parameter screen left
// at once: the plot starts (serial_plot_test.cpp has the same keys).
const std::string kColtmanPlotToSerial =
    "DOWN DOWN RETURN HOME \"4\" RETURN RETURN DOWN RETURN DOWN RETURN RETURN";

TEST(EndingSignals, DuringASerialPlotTheTtyGetsItsOwnSettingsBack) {
  for (int s : kSignals) {
    SCOPED_TRACE(signal_name(s));
    // The plotter takes 100 bytes and then nothing for 30 s: the plot waits for it.
    PlotterStandIn plotter({"--hold-after", "100", "--hold-for", "30000"});
    ASSERT_TRUE(plotter.started());
    termios before{};
    const int tty = users_tty(plotter, before);
    ASSERT_GE(tty, 0);

    const std::string dir = scratch_dir();
    ASSERT_FALSE(dir.empty());
    write_file(dir + "/script.txt", kColtmanPlotToSerial + "\n");
    const pid_t pid = start_mtfsimul(dir, {"--serial1", plotter.slave_path()});
    ASSERT_GT(pid, 0);
    const bool plotting = plotter.wait_for_bytes(100, 10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    termios during{};
    ::tcgetattr(tty, &during);
    ::kill(pid, s);
    const int status = wait_for_end(pid, kRunLimitMs);
    ASSERT_TRUE(plotting) << "the plot did not start: " << read_file(dir + "/err");
    // The program had the tty at its own settings: 2400 baud, raw, no canonical input.
    EXPECT_EQ(cfgetospeed(&during), B2400);
    EXPECT_EQ(during.c_lflag & ICANON, 0u);
    ASSERT_NE(status, -1) << "still running " << kRunLimitMs << " ms after the signal";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << ": "
                                     << read_file(dir + "/err");
    EXPECT_EQ(WTERMSIG(status), s);
    termios after{};
    ASSERT_EQ(::tcgetattr(tty, &after), 0);
    EXPECT_TRUE(same_settings(before, after))
        << "after: speed " << cfgetospeed(&after) << " lflag " << std::hex << after.c_lflag << " iflag "
        << after.c_iflag << " cflag " << after.c_cflag;
    EXPECT_EQ(read_file(dir + "/err"), "");
    ::close(tty);
    fs::remove_all(dir);
  }
}

// The window closed in the middle of a plot: the window's host turns the close into RunEnded{0}
// wherever the program waits, here in the wait for a plotter that takes nothing.
class WindowClosedMidPlot : public headless::ScriptHost {
 public:
  WindowClosedMidPlot(const PlotterStandIn& plotter, int tty) : plotter_(plotter), tty_(tty) {}
  void wait_real_time(machine::Machine& m, int ms) override {
    if (plotter_.received().size() >= 100) {
      ::tcgetattr(tty_, &during);
      throw machine::RunEnded{headless::kStatusProgramEnded};
    }
    ScriptHost::wait_real_time(m, ms);
  }
  termios during{};

 private:
  const PlotterStandIn& plotter_;
  int tty_;
};

TEST(EndingSignals, ClosingTheWindowMidPlotGivesTheTtyItsOwnSettingsBack) {
  PlotterStandIn plotter({"--hold-after", "100", "--hold-for", "30000"});
  ASSERT_TRUE(plotter.started());
  termios before{};
  const int tty = users_tty(plotter, before);
  ASSERT_GE(tty, 0);
  const std::string dir = scratch_dir();
  ASSERT_FALSE(dir.empty());
  int status = -1;
  termios during{};
  {
    WindowClosedMidPlot closing(plotter, tty);
    machine::Machine m{&closing};
    m.program_files.paths[host::kSettingsFileName] = dir + "/MTFSIMUL.DEF";
    load_build_font(m);
    shell::program_state state;
    shell::install_program_state(&state);
    device::install_machine(&m);
    m.serial_setup.devices = {plotter.slave_path(), "", ""};
    std::string error;
    status = headless::run_script(m, closing, kColtmanPlotToSerial, shell::mtfsimul_main, error);
    during = closing.during;
    device::install_machine(nullptr);
    shell::install_program_state(nullptr);
  }  // the machine's end, as when the window program returns
  EXPECT_EQ(status, headless::kStatusProgramEnded);
  EXPECT_EQ(cfgetospeed(&during), B2400);  // mid-plot the tty had the program's settings
  termios after{};
  ASSERT_EQ(::tcgetattr(tty, &after), 0);
  EXPECT_TRUE(same_settings(before, after));
  ::close(tty);
  fs::remove_all(dir);
}

TEST(EndingSignals, DuringASettingsSaveNoTemporaryFileIsLeftAndTheFileKeepsItsBytes) {
  const std::string old_settings = "    1\r\n 2.50\r\n    0\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n";
  for (int s : kSignals) {
    SCOPED_TRACE(signal_name(s));
    const std::string dir = scratch_dir();
    ASSERT_FALSE(dir.empty());
    write_file(dir + "/MTFSIMUL.DEF", old_settings);
    // The settings screen: character size 3.75, then " 設定終了(記録)", which saves.
    write_file(dir + "/script.txt",
               "DOWN DOWN DOWN DOWN RETURN DOWN RETURN HOME \"3.75\" RETURN DOWN DOWN RETURN\n");
    // The signal comes at the fsync of the temporary file (MTFSIMUL.DEF.XXXXXX), before the rename.
    const pid_t pid = start_mtfsimul(dir, {}, signal_mid_save("fsync", s, "/MTFSIMUL.DEF."));
    ASSERT_GT(pid, 0);
    const int status = wait_for_end(pid, kRunLimitMs);
    ASSERT_NE(status, -1) << "still running after " << kRunLimitMs << " ms";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << ": "
                                     << read_file(dir + "/err");
    EXPECT_EQ(WTERMSIG(status), s);
    EXPECT_EQ(read_file(dir + "/MTFSIMUL.DEF"), old_settings);
    std::vector<std::string> names = names_in(dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MTFSIMUL.DEF", "err", "script.txt"}));
    fs::remove_all(dir);
  }
}

// A job file being written when the signal comes is removed: a part job would pass for a whole one.
TEST(EndingSignals, DuringAJobFileNoPartJobIsLeft) {
  struct Case {
    const char* name;
    const char* keys;
    const char* suffix;
    int signal_number;
  } cases[] = {
      // Item 3 with 4 terms normalised, item 4 to the parallel port (plot_to_printer.sh's keys).
      {"a plot", "DOWN DOWN RETURN HOME \"4\" RETURN RETURN DOWN RETURN DOWN DOWN RETURN ESC RETURN RETURN",
       ".hpgl", SIGTERM},
      {"a hard copy", "COPY ESC RETURN RETURN", ".prn", SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = scratch_dir();
    ASSERT_FALSE(dir.empty());
    write_file(dir + "/script.txt", std::string(c.keys) + "\n");
    const pid_t pid = start_mtfsimul(dir, {}, signal_mid_save("write", c.signal_number, c.suffix));
    ASSERT_GT(pid, 0);
    const int status = wait_for_end(pid, kRunLimitMs);
    ASSERT_NE(status, -1) << "still running after " << kRunLimitMs << " ms";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << ": "
                                     << read_file(dir + "/err");
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
    std::vector<std::string> names = names_in(dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"err", "script.txt"}));
    fs::remove_all(dir);
  }
}

// Without the signal the same keys do save: the save above was really under way.
TEST(EndingSignals, TheSameKeysWithoutASignalSaveTheSettings) {
  const std::string dir = scratch_dir();
  ASSERT_FALSE(dir.empty());
  write_file(dir + "/MTFSIMUL.DEF",
             "    1\r\n 2.50\r\n    0\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n");
  write_file(dir + "/script.txt",
             "DOWN DOWN DOWN DOWN RETURN DOWN RETURN HOME \"3.75\" RETURN DOWN DOWN RETURN\n");
  const pid_t pid = start_mtfsimul(
      dir, {}, {"LD_PRELOAD=" + std::string(MTF_SIGNAL_MID_SAVE), "ASAN_OPTIONS=verify_asan_link_order=0"});
  ASSERT_GT(pid, 0);
  const int status = wait_for_end(pid, kRunLimitMs);
  ASSERT_TRUE(status != -1 && WIFEXITED(status)) << read_file(dir + "/err");
  EXPECT_EQ(WEXITSTATUS(status), 3);  // the script used up on the main menu
  EXPECT_EQ(read_file(dir + "/MTFSIMUL.DEF"),
            "    1\r\n 3.75\r\n    0\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n");
  fs::remove_all(dir);
}

}  // namespace
