// The handler of the signals that end the program, in a child process of the test: the ttys and
// temporary files recorded when the signal comes are put right, those forgotten are left alone,
// and the child ends with the signal's own status. Also the program's lines on standard error.
#include "host/ending_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/stderr_lines.h"

namespace {

namespace fs = std::filesystem;

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// A user's tty: canonical, echoing, 9600 baud, XON/XOFF.
termios users_settings(int fd) {
  termios t{};
  ::tcgetattr(fd, &t);
  t.c_lflag |= ICANON | ECHO | ISIG;
  t.c_iflag |= IXON | ICRNL;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  ::tcsetattr(fd, TCSANOW, &t);
  ::tcgetattr(fd, &t);
  return t;
}

// What the program sets: raw, 2400 baud, no flow control, min 0.
void programs_settings(int fd) {
  termios t{};
  ::tcgetattr(fd, &t);
  cfmakeraw(&t);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B2400);
  cfsetospeed(&t, B2400);
  ::tcsetattr(fd, TCSANOW, &t);
}

std::string scratch_dir() {
  std::string templ = (fs::temp_directory_path() / "mtf_ending_signals_XXXXXX").string();
  return ::mkdtemp(templ.data()) ? templ : std::string();
}

void touch(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, PutsTheRecordedTtysBackRemovesTheRecordedFilesAndEndsWithTheSignal) {
  const int signal_number = GetParam();
  const std::string dir = scratch_dir();
  ASSERT_FALSE(dir.empty());
  const std::string temp = dir + "/MTFSIMUL.DEF.abc123", kept = dir + "/MTFSIMUL.DEF.def456",
                    settings = dir + "/MTFSIMUL.DEF";
  int master = -1, slave = -1, other_master = -1, other_slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(::openpty(&other_master, &other_slave, nullptr, nullptr, nullptr), 0);
  const termios before = users_settings(slave);
  users_settings(other_slave);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The test's runner may have the signal ignored or blocked: the program starts from defaults.
    ::signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    host::install_ending_signal_handlers();
    touch(settings);
    touch(temp);
    touch(kept);
    const int temp_slot = host::keep_temporary_file(temp);
    const int kept_slot = host::keep_temporary_file(kept);
    host::forget_temporary_file(kept_slot);  // renamed, say: no longer the program's to remove
    const int tty_slot = host::keep_tty_settings(slave, before);
    programs_settings(slave);
    // A tty given back already is not touched again.
    termios other{};
    ::tcgetattr(other_slave, &other);
    host::forget_tty_settings(host::keep_tty_settings(other_slave, other));
    programs_settings(other_slave);
    if (temp_slot < 0 || kept_slot < 0 || tty_slot < 0) ::_exit(10);
    ::raise(signal_number);
    ::_exit(11);  // not reached: the signal ends the child
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), signal_number);
  termios after{}, other_after{};
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_TRUE(same_settings(before, after));
  ASSERT_EQ(::tcgetattr(other_slave, &other_after), 0);
  EXPECT_EQ(cfgetospeed(&other_after), B2400);  // forgotten: left as the program had it
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(fs::exists(settings));
  for (int fd : {master, slave, other_master, other_slave}) ::close(fd);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM  ? "Term"
                                              : info.param == SIGINT ? "Int"
                                                                     : "Hup");
                         });

// A job being appended to a file and a command taking one: the file gets its length before the
// job back, and the command's whole group (here a shell and the sleep it waits for, which would
// otherwise finish and leave a mark) is ended before the program is.
TEST_P(EndingSignal, CutsAppendedFilesBackAndEndsCommandGroupsFirst) {
  const int signal_number = GetParam();
  const std::string dir = scratch_dir();
  ASSERT_FALSE(dir.empty());
  const std::string file = dir + "/plots.hpgl", mark = dir + "/finished", leader_file = dir + "/leader";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    host::install_ending_signal_handlers();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, "IN;\r", 4) != 4) ::_exit(10);
    const int length_slot = host::keep_file_length(fd, 4);
    if (length_slot < 0 || ::write(fd, "PU;PD;", 6) != 6) ::_exit(11);
    const pid_t command = ::fork();
    if (command == 0) {
      ::setpgid(0, 0);
      ::execl("/bin/sh", "sh", "-c", ("sleep 0.5; touch '" + mark + "'").c_str(), nullptr);
      ::_exit(12);
    }
    ::setpgid(command, command);
    if (host::keep_command_group(command) < 0) ::_exit(13);
    ::usleep(100 * 1000);  // the shell has started its sleep
    ::raise(signal_number);
    ::_exit(14);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), signal_number);
  std::string left(64, '\0');
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  left.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(fd, left.data(), left.size()))));
  ::close(fd);
  EXPECT_EQ(left, "IN;\r");
  ::usleep(800 * 1000);  // past the end of the sleep the group would have finished
  EXPECT_FALSE(fs::exists(mark));
  fs::remove_all(dir);
}

TEST(EndingSignals, SlotsRunOutWithoutHarmAndComeBackWhenForgotten) {
  int slots[host::kTemporaryFileSlots];
  for (int& s : slots) {
    s = host::keep_temporary_file("/nonexistent/mtf-slot");
    ASSERT_GE(s, 0);
  }
  EXPECT_EQ(host::keep_temporary_file("/nonexistent/mtf-slot"), -1);
  host::forget_temporary_file(slots[3]);
  const int again = host::keep_temporary_file("/nonexistent/mtf-slot");
  EXPECT_EQ(again, slots[3]);
  for (int s : slots) host::forget_temporary_file(s);
  // A path the slot cannot hold is not recorded (never cut to another file's name).
  EXPECT_EQ(host::keep_temporary_file(std::string(host::kMaxTemporaryPath, 'a')), -1);
  EXPECT_EQ(host::keep_temporary_file(""), -1);
  host::forget_temporary_file(-1);
  host::forget_tty_settings(-1);
  host::forget_command_group(-1);
  host::forget_file_length(-1);
  EXPECT_EQ(host::keep_command_group(0), -1);  // never "every process of this group"
  EXPECT_EQ(host::keep_file_length(-1, 0), -1);
}

TEST(StderrLines, EveryLineStartsWithTheProgramsName) {
  struct Case {
    const char* name;
    std::string text, said;
  } cases[] = {
      {"", "printer port: cannot open 'x'", "printer port: cannot open 'x'\n"},
      {"mtfsimul", "script:1: unknown token 'F0'", "mtfsimul: script:1: unknown token 'F0'\n"},
      {"optiwav", "first\nsecond", "optiwav: first\noptiwav: second\n"},
      {"mtfsimul", "", "mtfsimul: \n"},
  };
  for (const Case& c : cases) {
    host::set_program_name(c.name);
    ::testing::internal::CaptureStderr();
    host::report_lines(c.text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.name;
  }
  host::set_program_name("");
}

}  // namespace
