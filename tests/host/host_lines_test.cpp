// The Linux lines on their own, without a machine: a tty line tells its troubles to the sink it
// was made with and sets the tty it was given; a printer line says what became of each job.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/printer_line.h"
#include "host/tty_serial_line.h"
#include "support/golden_files.h"

namespace {

namespace fs = std::filesystem;

// The notices a line gave, in order.
struct Notices {
  std::vector<std::string> lines;
  host::NoticeSink sink() {
    return [this](const std::string& text) { lines.push_back(text); };
  }
};

// A pty pair: the line opens the slave side, the test holds the master.
struct Pty {
  int master = -1;
  std::string slave;
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) slave = ::ptsname(master);
  }
  ~Pty() { close_master(); }
  void close_master() {
    if (master >= 0) ::close(master);
    master = -1;
  }
};

TEST(TtySerialLine, ADeviceThatCannotBeUsedIsToldToTheSinkAndNothingConnects) {
  const struct {
    int channel;
    std::string path, notice;
  } cases[] = {
      {2, "/nonexistent/tty", "serial channel 2: cannot open '/nonexistent/tty': No such file or directory"},
      {3, "/dev/null", "serial channel 3: '/dev/null' is not a serial device"},
  };
  for (const auto& c : cases) {
    Notices notices;
    auto line = host::make_tty_serial_line(c.channel, c.path, host::FlowControl::rts_cts, notices.sink());
    EXPECT_FALSE(line->connect()) << c.path;
    EXPECT_EQ(notices.lines, std::vector<std::string>{c.notice});
    EXPECT_FALSE(line->host_format().open);
  }
}

TEST(TtySerialLine, TheProgrammedFormatReachesTheTtyAndBytesGoBothWays) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  Notices notices;
  auto line = host::make_tty_serial_line(1, pty.slave, host::FlowControl::xon_xoff, notices.sink());
  ASSERT_TRUE(line->connect());
  host::SerialLineFormat format;
  format.rate_baud = 2400;
  format.data_bits = 7;
  format.parity = 'E';
  format.stop_bits = 2;
  format.flow = host::FlowControl::xon_xoff;
  line->set_format(format);
  const host::HostLineFormat f = line->host_format();
  EXPECT_TRUE(f.open);
  EXPECT_EQ(f.baud, 2400);
  EXPECT_EQ(f.data_bits, 7);
  EXPECT_EQ(f.parity, 'E');
  EXPECT_EQ(f.stop_bits, 2);
  EXPECT_FALSE(f.rts_cts);
  EXPECT_TRUE(f.xon_xoff);

  // Without the hardware handshake the modem lines count as active.
  host::SerialLineState s = line->state();
  EXPECT_TRUE(s.can_send);
  EXPECT_FALSE(s.has_byte);
  EXPECT_TRUE(s.dsr);
  const host::ModemLines lines = line->modem_lines();
  EXPECT_TRUE(lines.carrier_detect && lines.clear_to_send && lines.ring);

  line->send('A');
  char got = 0;
  pollfd p{pty.master, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 2000), 1);
  ASSERT_EQ(::read(pty.master, &got, 1), 1);
  EXPECT_EQ(got, 'A');

  ASSERT_EQ(::write(pty.master, "Z", 1), 1);
  for (int i = 0; i < 200 && !line->state().has_byte; ++i) ::usleep(10000);
  EXPECT_EQ(line->receive(), 'Z');
  EXPECT_TRUE(notices.lines.empty());
}

TEST(TtySerialLine, AHangUpIsToldOnceAndTheLineCountsAsLost) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  Notices notices;
  auto line = host::make_tty_serial_line(1, pty.slave, host::FlowControl::rts_cts, notices.sink());
  ASSERT_TRUE(line->connect());
  line->set_format({});
  pty.close_master();
  for (int i = 0; i < 3; ++i) (void)line->state();
  EXPECT_TRUE(line->lost());
  EXPECT_EQ(notices.lines, std::vector<std::string>{"serial channel 1: '" + pty.slave + "' hung up"});
  line->disconnect();
}

// A whole job handed to the line arrives whole, even when the far end reads it only after the
// line was released: here more than the far end's input buffer holds, so part of it is still
// in the pty's queue when the program lets go of the line.
TEST(TtySerialLine, ReleasingTheLineKeepsTheBytesItTook) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  Notices notices;
  auto line = host::make_tty_serial_line(1, pty.slave, host::FlowControl::none, notices.sink());
  ASSERT_TRUE(line->connect());
  host::SerialLineFormat format;
  format.flow = host::FlowControl::none;
  line->set_format(format);
  std::string job;
  for (int i = 0; i < 12000; ++i) job += static_cast<char>('A' + i % 26);
  size_t sent = 0;
  for (int tries = 0; sent < job.size() && tries < 100000; ++tries) {
    if (!line->state().can_send) {
      ::usleep(100);
      continue;
    }
    line->send(static_cast<uint8_t>(job[sent++]));
  }
  ASSERT_EQ(sent, job.size());
  for (int i = 0; i < 20000 && !line->state().can_send; ++i) ::usleep(100);  // the last byte taken
  line->disconnect();

  std::string received;
  char buffer[4096];
  for (;;) {
    pollfd p{pty.master, POLLIN, 0};
    if (::poll(&p, 1, 2000) != 1) break;
    const ssize_t n = ::read(pty.master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the slave side is closed and everything was read
    received.append(buffer, static_cast<size_t>(n));
  }
  EXPECT_EQ(received.size(), job.size());
  EXPECT_TRUE(received == job);
  EXPECT_TRUE(notices.lines.empty());
}

TEST(PrinterLine, EachTargetSaysWhatBecameOfTheJob) {
  const fs::path dir = fs::path(::testing::TempDir()) / "host_printer_lines";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "out.prn").string();
  const struct {
    std::string target;
    bool ok;
    std::string error;
  } cases[] = {
      {file, true, ""},
      {"|cat > '" + (dir / "piped").string() + "'", true, ""},
      {"/nonexistent/out.prn", false,
       "printer port: cannot open '/nonexistent/out.prn': No such file or directory"},
      // It reads the whole job first, so the status, not a short read, is what fails it.
      {"|cat >/dev/null; exit 3", false, "printer port: 'cat >/dev/null; exit 3' ended with status 3"},
  };
  for (const auto& c : cases) {
    const host::PrinterDelivery d =
        host::make_printer_line(c.target)->deliver(host::PrinterJobKind::plot, "IN;\r");
    EXPECT_EQ(d.ok, c.ok) << c.target;
    EXPECT_EQ(d.error, c.error) << c.target;
    EXPECT_EQ(d.saved_as, "") << c.target;  // the user's own target: nothing to tell
  }
  EXPECT_EQ(read_bytes(file), "IN;\r");
  EXPECT_EQ(read_bytes(dir / "piped"), "IN;\r");

  // Job files: each job a new file, its name the one told.
  auto jobs = host::make_job_files_line(dir.string(), "mtfsimul");
  const host::PrinterDelivery plot = jobs->deliver(host::PrinterJobKind::plot, "PU;\r");
  const host::PrinterDelivery copy = jobs->deliver(host::PrinterJobKind::hard_copy,
                                                   "\x1B"
                                                   "A");
  ASSERT_TRUE(plot.ok && copy.ok);
  EXPECT_EQ(fs::path(plot.saved_as).parent_path(), dir);
  EXPECT_EQ(fs::path(plot.saved_as).extension(), ".hpgl");
  EXPECT_EQ(fs::path(copy.saved_as).extension(), ".prn");
  EXPECT_LT(plot.saved_as, copy.saved_as);
  EXPECT_EQ(read_bytes(plot.saved_as), "PU;\r");
  EXPECT_EQ(read_bytes(copy.saved_as),
            "\x1B"
            "A");

  auto nowhere = host::make_job_files_line("/nonexistent", "mtfsimul");
  const host::PrinterDelivery failed = nowhere->deliver(host::PrinterJobKind::plot, "PU;\r");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.saved_as, "");
  EXPECT_EQ(failed.error.rfind("printer port: cannot create '/nonexistent/mtfsimul-", 0), 0u) << failed.error;
  fs::remove_all(dir);
}

}  // namespace
