// Plots over the RS-232C channels through the whole program, with the pen plotter stand-in on a
// pty behind a channel: the line check, the whole plot, a plotter that does not answer, no device,
// and a plotter that hangs up in the middle of a plot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "device/machine_access.h"
#include "frontend/headless/headless_runner.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "shell/mtfsimul_main.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "support/fresh_run.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/plotter_standin.h"
#include "support/scenario.h"
#include "support/screen_rows.h"

namespace {

constexpr int kRedPlain = 0x41;  // colour 2, visible
// A 4-term normalised Coltman run, then item 4 and the RS-232C destination (the destination menu
// opens on the screen the first time); the parameter screen opens on " 設定終了  ".
const std::string kColtmanToSerial = "DOWN DOWN RETURN HOME \"4\" RETURN RETURN DOWN RETURN DOWN RETURN ";
const std::string kCheck = "IN;\rOC;\r";
const std::string kStartLines = "IN VS10 SP1 LT;\rIW     0     0 10000  7200;\r";

// MTFSIMUL with the given ttys behind channels 1-3 (empty: no device).
std::function<void()> mtfsimul_on(std::array<std::string, 3> devices) {
  return [devices] {
    device::the_machine().serial_setup.devices = devices;
    mtfsimul_main();
  };
}

std::string coltman_golden() {
  return read_bytes(golden_path("plot_coltman_a4_cs2.5.hpgl"));
}

}  // namespace

TEST(SerialPlot, WholePlotOnChannelOneAtNineThousandSixHundredAndOnChannelTwo) {
  struct Case {
    const char* name;
    int channel;
    const char* parameter_keys;
    int32_t baud;
  };
  // 2400 -> 4800 -> 9600 on channel 1; channel 2 keeps the rate it cannot use.
  const Case cases[] = {{"channel 1 at 9600", 1, "DOWN DOWN RETURN RETURN DOWN DOWN DOWN DOWN RETURN", 9600},
                        {"channel 2", 2, "DOWN RETURN UP RETURN", 2400}};
  const std::string golden = coltman_golden();
  ASSERT_FALSE(golden.empty());
  for (const Case& c : cases) {
    PlotterStandIn plotter, other;
    ASSERT_TRUE(plotter.started() && other.started());
    // A second plotter on another channel must get nothing.
    std::array<std::string, 3> devices{"", "", ""};
    devices[c.channel - 1] = plotter.slave_path();
    devices[c.channel == 1 ? 1 : 0] = other.slave_path();
    ScenarioResult r = run_scenario(kColtmanToSerial + c.parameter_keys, mtfsimul_on(devices));
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << c.name << ": " << r.error;
    const std::string expected = kCheck + golden;
    EXPECT_TRUE(plotter.wait_for_bytes(expected.size(), 10000)) << c.name;
    EXPECT_TRUE(plotter.received() == expected) << c.name << ": " << plotter.received().size() << " bytes";
    EXPECT_TRUE(other.received().empty()) << c.name;
    EXPECT_TRUE(r.tones().empty()) << c.name;
    EXPECT_EQ(plotter_port().channel, c.channel) << c.name;
    EXPECT_EQ(plotter_port().baud_rate, c.baud) << c.name;
    EXPECT_EQ(serial_settings().serial_channel, c.channel) << c.name;
    EXPECT_EQ(r.row(20), help_row()) << c.name;
    EXPECT_EQ(graphics_state().output_device, kOutputScreen) << c.name;
  }
}

TEST(SerialPlot, ReturnAtOnceChecksTheLoadedLine) {
  PlotterStandIn plotter;
  ASSERT_TRUE(plotter.started());
  speed_t speed = 0;
  tcflag_t cflag = 0;
  const std::string path = plotter.slave_path();
  // Item 4 before any computation: the check, the plot's start, the refusal, the pen put away.
  // While the refusal's menu waits, the tty still has the line format of the check.
  const std::string script = "DOWN DOWN DOWN RETURN DOWN RETURN RETURN";
  ScenarioResult r = run_scenario(script, [&] {
    device::the_machine().serial_setup.devices = {path, "", ""};
    mtfsimul_main();
  });
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  termios t{};
  if (fd >= 0 && ::tcgetattr(fd, &t) == 0) {
    speed = cfgetospeed(&t);
    cflag = t.c_cflag;
  }
  if (fd >= 0) ::close(fd);
  const std::string expected = kCheck + kStartLines + "SP     0;\r";
  EXPECT_TRUE(plotter.wait_for_bytes(expected.size(), 5000));
  EXPECT_EQ(plotter.received(), expected);
  EXPECT_EQ(r.tones(), std::vector<int>{1500});  // "曲線未プロットです"
  EXPECT_EQ(plotter_port().channel, 1);
  EXPECT_EQ(plotter_port().baud_rate, 2400);
  EXPECT_EQ(plotter_port().data_bits, 8);
  EXPECT_EQ(plotter_port().stop_bits, 1);
  EXPECT_EQ(plotter_port().parity, 0);
  EXPECT_EQ(speed, static_cast<speed_t>(B2400));
  EXPECT_EQ(cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(cflag & (PARENB | CSTOPB), 0u);
}

TEST(SerialPlot, NoAnswerOrNoDeviceIsReportedAndTheParameterScreenOpensAgain) {
  struct Case {
    const char* name;
    std::vector<std::string> standin;  // empty: no device behind channel 1
    bool with_device;
    int column;
    std::string message;
  };
  const Case cases[] = {
      {"silent plotter", {"--silent"}, true, 65, "設定値が無効"},
      {"answer after the 100 ms of a 2400-baud line", {"--reply-delay", "150"}, true, 65, "設定値が無効"},
      {"no device", {}, false, 60, "電源OFFまたは未接続"}};
  for (const Case& c : cases) {
    PlotterStandIn plotter(c.standin);
    ASSERT_TRUE(plotter.started());
    const std::string device = c.with_device ? plotter.slave_path() : "";
    ScenarioResult r =
        run_scenario("DOWN DOWN DOWN RETURN DOWN RETURN RETURN", mtfsimul_on({device, "", ""}));
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << c.name << ": " << r.error;
    ASSERT_EQ(r.heard().size(), 1u) << c.name;
    const HeardTone& t = r.heard()[0];
    EXPECT_EQ(t.ms, 1500);
    const int width = c.column == 65 ? 12 : 19;
    EXPECT_EQ(t.row, "[ESC]戻る" + std::string(c.column - 10, ' ') + c.message +
                         std::string(80 - (c.column - 1) - width, ' '))
        << c.name;
    for (int column = c.column; column < c.column + width; ++column)
      EXPECT_EQ(t.attr(column), kRedPlain) << c.name << " column " << column;
    // The parameter screen again, on " 設定終了  ", the message gone; nothing was plotted.
    EXPECT_EQ(bar_row(r, 12, 17), 17) << c.name;
    EXPECT_EQ(r.row(20), "[ESC]戻る" + std::string(71, ' ')) << c.name;
    EXPECT_EQ(graphics_state().output_device, kOutputScreen) << c.name;
    if (c.with_device) {
      EXPECT_EQ(plotter.received(), kCheck) << c.name;
    }
  }
}

TEST(SerialPlot, PlotterHangingUpMidPlotLeavesTheProgramReadyForTheNextPlot) {
  const std::string golden = coltman_golden();
  PlotterStandIn plotter({"--close-after", "3000"});
  ASSERT_TRUE(plotter.started());
  ScenarioRig rig;
  rig.machine.serial_setup.devices = {plotter.slave_path(), "", ""};
  std::string failure;
  auto keys = [&](const std::string& script) {
    std::vector<headless::ScriptStep> steps;
    headless::ScriptError error;
    ASSERT_TRUE(headless::parse_script(script, steps, error)) << headless::describe_script_error(error);
    headless::queue_steps(steps, rig.host, failure);
  };
  // The plot that breaks off; back in the menu (on item 4), the picture is wiped; then item 4
  // again, whose menu opens on RS-232C: up to the screen.
  std::string row20_after_break;
  int output_after_break = 0;
  keys(kColtmanToSerial + "RETURN");
  rig.host.command([&](machine::Machine& m) {
    row20_after_break = screen_row(m, 20);
    output_after_break = graphics_state().output_device;
    m.graphics.pages[0].fill(0);
  });
  keys("RETURN UP RETURN");
  EXPECT_TRUE(run_until_script_ends(mtfsimul_main));

  EXPECT_TRUE(plotter.wait_for_bytes(3000, 5000));
  EXPECT_EQ(plotter.received(), (kCheck + golden).substr(0, 3000));
  EXPECT_EQ(row20_after_break, help_row());
  EXPECT_EQ(output_after_break, kOutputScreen);
  // The Coltman graph on the screen again: its model curve starts at magnitude 1.0 on the left
  // edge of the frame (page units 30, 13 + 77 / 1.2).
  EXPECT_EQ(pixel_at(rig.machine, 1 + static_cast<int>(30.0f * 3.4f + 0.5f),
                     39 + static_cast<int>((13.0f + 77.0f / 1.2f) * 3.4f + 0.5f)),
            15);
  EXPECT_EQ(screen_row(rig.machine, 20), help_row());
  EXPECT_EQ(graphics_state().output_device, kOutputScreen);
}

// A serial line's waits are looks at the keyboard for the script, never key reads: a plain ESC
// after the RETURN that starts a plot is read by the menu the plot returns to (ESC there puts the
// bar on the last item), not taken and lost by the plot's line check.
TEST(SerialPlot, APlainEscAfterAPlotIsReadByTheMenuThePlotReturnsTo) {
  PlotterStandIn plotter;
  ASSERT_TRUE(plotter.started());
  ScenarioResult r =
      run_scenario(kColtmanToSerial + "RETURN ESC", mtfsimul_on({plotter.slave_path(), "", ""}));
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  const std::string expected = kCheck + coltman_golden();
  EXPECT_TRUE(plotter.wait_for_bytes(expected.size(), 10000));
  EXPECT_TRUE(plotter.received() == expected) << plotter.received().size() << " bytes";
  EXPECT_EQ(bar_row(r, 3, 9), 9);
  EXPECT_EQ(r.row(20), help_row());
}

// ESC@N ends a plot whose plotter has stopped taking bytes: the wait for the line is a look, one
// per 2 ms. N lies beyond every look of the whole plot (the line check's and one per plot line),
// so the ESC goes down while the plot waits; without it the plot would wait out the idle limit.
// The plain ESC after it is read by the menu.
TEST(SerialPlot, EscAtALookEndsAPlotWaitingForAPlotterThatTakesNothing) {
  PlotterStandIn plotter({"--hold-after", "100", "--hold-for", "30000"});
  ASSERT_TRUE(plotter.started());
  const std::string path = plotter.slave_path();
  ScenarioResult r = run_scenario(kColtmanToSerial + "RETURN ESC@2000 ESC", [path] {
    device::the_machine().serial_setup.devices = {path, "", ""};
    device::the_machine().serial_setup.idle_limit_ms = 20000;
    mtfsimul_main();
  });
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_TRUE(r.rig->host.notices().empty());
  EXPECT_TRUE(r.rig->host.script_empty());
  EXPECT_TRUE(r.tones().empty());
  EXPECT_EQ(plotter.received(), (kCheck + coltman_golden()).substr(0, 100));
  EXPECT_EQ(bar_row(r, 3, 9), 9);
  EXPECT_EQ(r.row(20), help_row());
  EXPECT_EQ(graphics_state().output_device, kOutputScreen);
}
