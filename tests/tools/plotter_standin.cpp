// plotter_standin: a pen plotter stand-in on a pty, for tests of the RS-232C channels.
//
//   plotter_standin --record FILE [options]
//
// Opens a pty, prints the path of its slave side (such as /dev/pts/5) as the first line on
// standard output, and then acts as an HP-GL plotter on the master side: every byte received is
// appended to FILE at once, and a line "OC;" (ended by CR) is answered with a position line ended
// by CR. It runs until it is killed, until its standard input reaches end of file (so it never
// outlives the test that started it with a pipe), or as --close-after says.
//
//   --reply TEXT        the answer to "OC;" without its CR (default "1000,1000,0")
//   --silent            never answer
//   --reply-delay MS    answer MS milliseconds after the "OC;" line arrived
//   --hold-after N      after N bytes received, stop reading for --hold-for MS milliseconds
//   --hold-for MS       (default 1000); with --xoff it also sends XOFF before and XON after
//   --xoff
//   --close-after N     after N bytes received, close the pty and end (the line hangs up);
//                       bytes after the Nth are not recorded
//
// tests/support/plotter_standin.h starts it for a test and reads the record back.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr char kXoff = 0x13;
constexpr char kXon = 0x11;

struct Options {
  std::string record;
  std::string reply = "1000,1000,0";
  bool silent = false;
  int reply_delay_ms = 0;
  long hold_after = -1;
  int hold_for_ms = 1000;
  bool xoff = false;
  long close_after = -1;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--record" && has_value)
      o.record = argv[++i];
    else if (a == "--reply" && has_value)
      o.reply = argv[++i];
    else if (a == "--silent")
      o.silent = true;
    else if (a == "--reply-delay" && has_value)
      o.reply_delay_ms = std::atoi(argv[++i]);
    else if (a == "--hold-after" && has_value)
      o.hold_after = std::atol(argv[++i]);
    else if (a == "--hold-for" && has_value)
      o.hold_for_ms = std::atoi(argv[++i]);
    else if (a == "--xoff")
      o.xoff = true;
    else if (a == "--close-after" && has_value)
      o.close_after = std::atol(argv[++i]);
    else
      return false;
  }
  return !o.record.empty();
}

void write_master(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: plotter_standin --record FILE [--reply TEXT] [--silent] [--reply-delay MS]\n"
                 "       [--hold-after N [--hold-for MS] [--xoff]] [--close-after N]\n");
    return 2;
  }
  const int record = ::open(o.record.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (record < 0) {
    std::perror("plotter_standin: record file");
    return 1;
  }
  termios raw{};
  cfmakeraw(&raw);
  int master = -1, slave = -1;
  char name[256];
  if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
    std::perror("plotter_standin: openpty");
    return 1;
  }
  // The slave stays open here too, so that the master never reads end of line before the
  // program under test opens it.
  std::printf("%s\n", name);
  std::fflush(stdout);

  using clock = std::chrono::steady_clock;
  long received = 0;
  std::string line;
  bool reply_due = false;
  clock::time_point reply_at{};
  for (;;) {
    int wait_ms = -1;
    if (reply_due)
      wait_ms = static_cast<int>(std::max<long>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(reply_at - clock::now()).count()));
    pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    ::poll(fds, 2, wait_ms);
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char ignored[64];
      if (::read(STDIN_FILENO, ignored, sizeof ignored) <= 0) return 0;  // the test has gone
    }
    if (reply_due && clock::now() >= reply_at) {
      write_master(master, o.reply + "\r");
      reply_due = false;
    }
    if (!(fds[0].revents & POLLIN)) continue;
    char buffer[512];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) continue;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (::write(record, &c, 1) != 1) return 1;
      ++received;
      if (c == '\r') {
        if (line == "OC;" && !o.silent) {
          reply_due = true;
          reply_at = clock::now() + std::chrono::milliseconds(o.reply_delay_ms);
        }
        line.clear();
      } else {
        line += c;
      }
      if (received == o.close_after) {
        ::close(master);
        ::close(slave);
        return 0;
      }
      if (received == o.hold_after) {
        if (o.xoff) write_master(master, std::string(1, kXoff));
        std::this_thread::sleep_for(std::chrono::milliseconds(o.hold_for_ms));
        if (o.xoff) write_master(master, std::string(1, kXon));
      }
    }
  }
}
