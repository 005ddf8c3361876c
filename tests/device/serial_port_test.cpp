// The RS-232C channels: what the device layer writes to the machine's ports, what the host tty
// is set to, and lines sent to and received from a plotter stand-in on a pty.
#include "device/serial_port.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "machine/io_port_map.h"
#include "machine/machine.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "support/plotter_standin.h"

namespace {

using Writes = std::vector<std::pair<uint16_t, uint8_t>>;
constexpr uint8_t kEsc = 0x1B;

Writes reset_writes(uint16_t command, uint8_t mode) {
  return {{command, 0x00}, {command, 0x00}, {command, 0x00},
          {command, 0x40}, {command, mode}, {command, 0x37}};
}

Writes channel1_writes(uint16_t divisor, uint8_t mode, uint8_t port35, uint8_t mask) {
  Writes w = {
      {0x77, 0xB6}, {0x75, static_cast<uint8_t>(divisor & 0xFF)}, {0x75, static_cast<uint8_t>(divisor >> 8)}};
  for (auto x : reset_writes(0x32, mode)) w.push_back(x);
  for (auto x : Writes{{0x35, port35}, {0x02, mask}, {0x68, 0x0D}, {0x68, 0x0C}}) w.push_back(x);
  return w;
}

TEST(SerialOpen, WritesTheRateControllerInterruptsAndMemorySwitchesAndSetsTheTty) {
  PlotterStandIn plotter;
  ASSERT_TRUE(plotter.started());
  const struct {
    bool eight_mhz_family;
    int32_t channel, baud, data_bits, parity, stop_bits;
    Writes writes;
    uint8_t switch1, switch2;  // after 0xA7 and 0x5A
    host::HostLineFormat tty;
  } cases[] = {
      // 2400 baud, 8 bits, no parity, 1 stop bit: mode 4Fh (x64), divisor 16.
      {false,
       1,
       2400,
       8,
       0,
       1,
       channel1_writes(16, 0x4F, 0xF8, 0x11),
       0x4F,
       0x56,
       {true, 2400, 8, 'N', 1, true, false}},
      // 9600 baud, 7 bits, even parity, 2 stop bits on the 8 MHz family: mode FAh (x16), divisor 13.
      {true,
       1,
       9600,
       7,
       2,
       2,
       channel1_writes(13, 0xFA, 0xF8, 0x11),
       0xFB,
       0x58,
       {true, 9600, 7, 'E', 2, true, false}},
      {false,
       1,
       9600,
       8,
       1,
       1,
       channel1_writes(16, 0x5E, 0xF8, 0x11),
       0x5F,
       0x58,
       {true, 9600, 8, 'O', 1, true, false}},
      {false,
       1,
       75,
       7,
       5,
       9,
       channel1_writes(512, 0xFB, 0xF8, 0x11),
       0xFB,
       0x51,
       {true, 75, 7, 'E', 2, true, false}},
      {true,
       1,
       4800,
       8,
       0,
       1,
       channel1_writes(26, 0x4E, 0xF8, 0x11),
       0x4F,
       0x57,
       {true, 4800, 8, 'N', 1, true, false}},
      // The extension channels get the format only; the tty keeps its rate.
      {false,
       3,
       19200,
       8,
       0,
       1,
       [] {
         Writes w = reset_writes(0xBB, 0x4C);
         w.push_back({0xB2, 0x00});
         return w;
       }(),
       0xA7,
       0x5A,
       {true, 0, 8, 'N', 1, true, false}},
  };
  for (const auto& c : cases) {
    FreshRun run;
    machine::Machine& m = run.machine;
    m.serial_setup.devices[static_cast<size_t>(c.channel - 1)] = plotter.slave_path();
    if (c.eight_mhz_family) m.bios_work_0501 = 0x80;
    m.rs232.system_port_c = 0xF9;
    m.rs232.interrupt_mask = 0x01;
    m.rs232.memory_switch_1 = 0xA7;
    m.rs232.memory_switch_2 = 0x5A;
    m.record_port_writes = true;
    int32_t status = -1;
    serial_open({c.channel, c.baud, c.data_bits, c.stop_bits, c.parity}, 100, status);
    const std::string what = std::to_string(c.baud) + " on channel " + std::to_string(c.channel);
    EXPECT_EQ(status, kSerialLineUsable) << what;
    EXPECT_EQ(m.port_writes, c.writes) << what;
    EXPECT_EQ(m.rs232.memory_switch_1, c.switch1) << what;
    EXPECT_EQ(m.rs232.memory_switch_2, c.switch2) << what;
    EXPECT_FALSE(m.rs232.memory_switches_writable) << what;
    const host::HostLineFormat tty = m.rs232.channels[static_cast<size_t>(c.channel - 1)].host_line();
    EXPECT_TRUE(tty.open) << what;
    if (c.tty.baud != 0) {
      EXPECT_EQ(tty.baud, c.tty.baud) << what;
    }
    EXPECT_EQ(tty.data_bits, c.tty.data_bits) << what;
    EXPECT_EQ(tty.parity, c.tty.parity) << what;
    EXPECT_EQ(tty.stop_bits, c.tty.stop_bits) << what;
    EXPECT_TRUE(tty.rts_cts) << what;
    EXPECT_FALSE(tty.xon_xoff) << what;
  }
}

TEST(SerialOpen, RefusedRatesAndChannelsLeaveThePortAsItWas) {
  const struct {
    int32_t channel, baud;
  } cases[] = {{1, 19200}, {1, 110}, {1, 0}, {1, 4000}, {4, 2400}, {0, 2400}, {-1, 9600}};
  for (const auto& c : cases) {
    FreshRun run;
    machine::Machine& m = run.machine;
    m.rs232.memory_switch_1 = 0xA7;
    m.rs232.memory_switch_2 = 0x5A;
    m.record_port_writes = true;
    m.keyboard.press(machine::scan::kEsc, kEsc);
    int32_t status = -1;
    serial_open({c.channel, c.baud, kEightDataBits, kOneStopBit, kParityNone}, 100, status);
    EXPECT_EQ(status, kSerialLineRefused) << c.baud << " on channel " << c.channel;
    EXPECT_TRUE(m.port_writes.empty()) << c.baud << " on channel " << c.channel;
    EXPECT_EQ(m.rs232.memory_switch_1, 0xA7);
    EXPECT_EQ(m.rs232.memory_switch_2, 0x5A);
    EXPECT_EQ(m.keyboard.buffer.size(), 1u);  // the keyboard is not looked at
    EXPECT_FALSE(serial_aborted());
  }
}

TEST(SerialOpen, TheLineTestFailsWithoutAUsableDevice) {
  PlotterStandIn plotter;
  ASSERT_TRUE(plotter.started());
  const struct {
    std::string device;
    int32_t status;
    std::string notice;
  } cases[] = {
      {"", kSerialLineRefused, ""},
      {"/dev/mtfsimul-no-such-tty", kSerialLineRefused,
       "serial channel 2: cannot open '/dev/mtfsimul-no-such-tty': No such file or directory"},
      {"/dev/null", kSerialLineRefused, "serial channel 2: '/dev/null' is not a serial device"},
      {plotter.slave_path(), kSerialLineUsable, ""},  // a pty has no modem lines: they count as active
  };
  for (const auto& c : cases) {
    FreshRun run;
    run.machine.serial_setup.devices[1] = c.device;
    int32_t status = -1;
    serial_open({2, 2400, kEightDataBits, kOneStopBit, kParityNone}, 100, status);
    EXPECT_EQ(status, c.status) << c.device;
    EXPECT_EQ(run.host.notices(),
              c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    // A plot does not look at the status: without a device its lines end at once, not after a wait.
    serial_open({2, 2400, kEightDataBits, kOneStopBit, kParityNone}, 0, status);
    serial_send_line(2, "IN;");
    EXPECT_EQ(serial_aborted(), c.status == kSerialLineRefused) << c.device;
  }
}

class SerialLine : public ::testing::Test {
 protected:
  FreshRun run;
  machine::Machine& m = run.machine;

  // Opens channel 1 at 9600 baud on the stand-in's tty with the time-out.
  void open(const PlotterStandIn& plotter, int32_t timeout_ms) {
    ASSERT_TRUE(plotter.started());
    m.serial_setup.devices[0] = plotter.slave_path();
    int32_t status = -1;
    serial_open({1, 9600, kEightDataBits, kOneStopBit, kParityNone}, timeout_ms, status);
    ASSERT_EQ(status, kSerialLineUsable);
  }
};

TEST_F(SerialLine, LinesGoOutTrimmedWithCrAndTheReplyComesBackWithoutIt) {
  PlotterStandIn plotter;
  open(plotter, 2000);
  serial_send_line(1, "IN;" + std::string(47, ' '));
  serial_send_line(1, std::string("OC;\0\0 ", 6));
  std::string reply(30, '#');
  int32_t count = -1;
  serial_receive_line(1, reply, count);
  EXPECT_EQ(count, 11);
  EXPECT_EQ(reply, "1000,1000,0" + std::string(19, ' '));
  serial_send_line(1, std::string(50, ' '));  // blanks only: just the CR
  serial_send_line(1, std::string("P\0U;", 4));
  ASSERT_TRUE(plotter.wait_for_bytes(14, 2000));
  EXPECT_EQ(plotter.received(), "IN;\rOC;\r\rP U;\r");
  EXPECT_FALSE(serial_aborted());
}

TEST(SerialReceive, CountIsTheBytesBeforeTheCrOrZeroWithoutOne) {
  const struct {
    std::vector<std::string> options;
    int32_t timeout_ms;  // ample where the answer comes, so that a busy machine passes too
    int32_t count;
    bool aborted;
  } cases[] = {
      {{"--reply", std::string(29, '7')}, 2000, 29, false},
      {{"--reply", std::string(30, '7')}, 2000, 0, false},  // thirty characters and no room for the CR
      {{"--reply", std::string(40, '7')}, 2000, 0, false},
      {{"--silent"}, 100, 0, true},
      {{"--reply-delay", "600"}, 100, 0, true},  // later than the time-out
  };
  for (const auto& c : cases) {
    FreshRun run;
    PlotterStandIn plotter(c.options);
    ASSERT_TRUE(plotter.started());
    run.machine.serial_setup.devices[0] = plotter.slave_path();
    int32_t status = -1, count = -1;
    serial_open({1, 2400, kEightDataBits, kOneStopBit, kParityNone}, c.timeout_ms, status);
    ASSERT_EQ(status, kSerialLineUsable);
    serial_send_line(1, "OC;");
    std::string reply(30, ' ');
    serial_receive_line(1, reply, count);
    EXPECT_EQ(count, c.count) << c.options[0];
    EXPECT_EQ(serial_aborted(), c.aborted) << c.options[0];
  }
}

TEST_F(SerialLine, EscDropsTheLineAndLaterOnesUntilTheNextOpen) {
  PlotterStandIn plotter;
  open(plotter, 0);
  m.keyboard.press(machine::scan::kEsc, kEsc);
  m.keyboard.type_byte('x');
  serial_send_line(1, "PU;");
  EXPECT_TRUE(m.keyboard.buffer.empty());
  serial_send_line(1, "PD;");
  std::string reply(30, ' ');
  int32_t count = -1;
  serial_receive_line(1, reply, count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(serial_aborted());
  int32_t status = -1;
  serial_open({1, 9600, kEightDataBits, kOneStopBit, kParityNone}, 0, status);
  EXPECT_FALSE(serial_aborted());
  serial_send_line(1, "SP     0;");
  ASSERT_TRUE(plotter.wait_for_bytes(10, 2000));
  EXPECT_EQ(plotter.received(), "SP     0;\r");
}

TEST_F(SerialLine, AKeyOtherThanEscIsDiscardedAndTheLineGoes) {
  PlotterStandIn plotter;
  open(plotter, 0);
  m.keyboard.type_byte('a');
  m.keyboard.press(machine::scan::kEsc, kEsc);  // behind another key: discarded with it
  serial_send_line(1, "PU;");
  EXPECT_TRUE(m.keyboard.buffer.empty());
  EXPECT_FALSE(serial_aborted());
  ASSERT_TRUE(plotter.wait_for_bytes(4, 2000));
  EXPECT_EQ(plotter.received(), "PU;\r");
}

// A plot of this many lines is far more than the pty holds while the plotter does not read.
std::vector<std::string> long_plot() {
  std::vector<std::string> lines;
  for (int i = 0; i < 6000; ++i) lines.push_back((i % 2 ? "PD" : "PU") + std::to_string(100000 + i) + ";");
  return lines;
}

std::string as_sent(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\r";
  return all;
}

TEST_F(SerialLine, AHangUpMidPlotEndsAtOnceAndDropsTheRest) {
  PlotterStandIn plotter({"--close-after", "100"});
  open(plotter, 0);
  const std::vector<std::string> lines = long_plot();
  for (const auto& l : lines) serial_send_line(1, l);
  EXPECT_TRUE(serial_aborted());
  EXPECT_EQ(plotter.received(), as_sent(lines).substr(0, 100));
  ASSERT_FALSE(run.host.notices().empty());
  EXPECT_EQ(run.host.notices().back(), "serial channel 1: '" + plotter.slave_path() + "' hung up");
}

TEST_F(SerialLine, APlotterHoldingTheLineLosesNothing) {
  const struct {
    std::vector<std::string> options;
    host::FlowControl flow;
  } cases[] = {
      {{"--hold-after", "100", "--hold-for", "300"}, host::FlowControl::rts_cts},
      {{"--hold-after", "100", "--hold-for", "300", "--xoff"}, host::FlowControl::xon_xoff},
  };
  const std::vector<std::string> lines = long_plot();
  for (const auto& c : cases) {
    FreshRun fresh;
    fresh.machine.serial_setup.flow_control = c.flow;
    PlotterStandIn plotter(c.options);
    ASSERT_TRUE(plotter.started());
    fresh.machine.serial_setup.devices[0] = plotter.slave_path();
    int32_t status = -1;
    serial_open({1, 9600, kEightDataBits, kOneStopBit, kParityNone}, 0, status);
    ASSERT_EQ(status, kSerialLineUsable);
    EXPECT_EQ(fresh.machine.rs232.channels[0].host_line().xon_xoff, c.flow == host::FlowControl::xon_xoff);
    for (const auto& l : lines) serial_send_line(1, l);
    EXPECT_FALSE(serial_aborted());
    const std::string all = as_sent(lines);
    ASSERT_TRUE(plotter.wait_for_bytes(all.size(), 20000));
    EXPECT_TRUE(plotter.received() == all) << plotter.received().size() << " of " << all.size() << " bytes";
  }
}

TEST_F(SerialLine, APlotterThatTakesNothingForTheIdleLimitEndsThePlot) {
  PlotterStandIn plotter({"--hold-after", "10", "--hold-for", "30000"});
  open(plotter, 0);
  m.serial_setup.idle_limit_ms = 300;
  const std::vector<std::string> lines = long_plot();
  for (const auto& l : lines) serial_send_line(1, l);
  EXPECT_TRUE(serial_aborted());
  ASSERT_EQ(run.host.notices().size(), 1u);
  EXPECT_EQ(run.host.notices()[0],
            "serial channel 1: no byte went through for 0.3 s; the rest of the output is dropped");
}

// A wait without time-out is a look at the keyboard for the script, one look per 2 ms slice:
// ESC@N goes down at the N-th look (the line's own look at its start is the first) and ends the
// wait, whether the line waits to send or to receive. A plain ESC is never pressed by a wait: it
// waits for a key read, and the idle limit ends the wait instead.
TEST(SerialLineWait, EscAtALookEndsAWaitWithoutTimeOutAPlainEscWaitsForAKeyRead) {
  struct Case {
    const char* name;
    bool send;    // a plotter that takes nothing, else one that never answers
    int at_poll;  // 0: a plain ESC
  };
  const Case cases[] = {{"send, ESC@1", true, 1},
                        {"send, ESC@2", true, 2},
                        {"send, ESC@5", true, 5},
                        {"receive, ESC@2", false, 2},
                        {"receive, plain ESC", false, 0}};
  for (const Case& c : cases) {
    FreshRun run;
    machine::Machine& m = run.machine;
    PlotterStandIn plotter(c.send ? std::vector<std::string>{"--hold-after", "10", "--hold-for", "30000"}
                                  : std::vector<std::string>{"--silent"});
    ASSERT_TRUE(plotter.started()) << c.name;
    m.serial_setup.devices[0] = plotter.slave_path();
    m.serial_setup.idle_limit_ms = c.at_poll == 0 ? 100 : 5000;
    int32_t status = -1;
    serial_open({1, 9600, kEightDataBits, kOneStopBit, kParityNone}, 0, status);
    ASSERT_EQ(status, kSerialLineUsable) << c.name;
    if (c.send) {
      // CRs until the tty takes no more (TxRDY clear): the next byte has to wait.
      constexpr uint16_t kChannel1Command = machine::ports::kChannel1Command;
      constexpr uint8_t kTxReady = 0x01;
      int sent = 0;
      while ((m.in(kChannel1Command)&kTxReady) && sent < 1000000) {
        serial_send_line(1, "");
        ++sent;
      }
      ASSERT_FALSE(serial_aborted()) << c.name;
      ASSERT_FALSE(m.in(kChannel1Command)&kTxReady) << c.name << " after " << sent << " CRs";
    }
    run.host.key(machine::scan::kEsc, kEsc, false, false, c.at_poll);
    if (c.send) {
      serial_send_line(1, "PU;");
    } else {
      std::string text(30, ' ');
      int32_t count = -1;
      serial_receive_line(1, text, count);
      EXPECT_EQ(count, 0) << c.name;
    }
    EXPECT_TRUE(serial_aborted()) << c.name;
    if (c.at_poll > 0) {
      EXPECT_TRUE(run.host.script_empty()) << c.name;
      EXPECT_TRUE(run.host.notices().empty()) << c.name;
    } else {
      EXPECT_FALSE(run.host.script_empty()) << c.name;
      ASSERT_EQ(run.host.notices().size(), 1u) << c.name;
      EXPECT_EQ(run.host.notices()[0],
                "serial channel 1: no byte went through for 0.1 s; the rest of the output is dropped");
    }
    EXPECT_TRUE(m.keyboard.buffer.empty() || c.at_poll == 0) << c.name;
  }
}

}  // namespace
