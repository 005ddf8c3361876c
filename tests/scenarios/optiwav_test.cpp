// OPTIWAV through the whole program: the family graph on the screen, the keys of one pass, the
// values that stay from pass to pass and parameters at the edges of the model.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/mtf_model.h"
#include "device/machine_access.h"
#include "graph/output_devices.h"
#include "host/png_writer.h"
#include "host/printer_line.h"
#include "machine/render.h"
#include "screens/computation_state.h"
#include "screens/screens_state.h"
#include "shell/optiwav_main.h"
#include "shell/shell_state.h"
#include "support/fresh_run.h"
#include "support/golden_files.h"
#include "support/hp2xx_check.h"
#include "support/layers.h"
#include "support/plotter_standin.h"
#include "support/scenario.h"

namespace {

constexpr int kWidth = 640;
// The graph area on the screen (columns, lines from the top) and the inside of the frame
// (30-125 x 13-90 page units at 3.4 pixels a unit; the frame lines themselves excluded).
constexpr int kAreaLeft = 1, kAreaRight = 486, kAreaTop = 20, kAreaBottom = 360;
constexpr int kFrameLeft = 103, kFrameRight = 426, kFrameTop = 54, kFrameBottom = 316;

const std::string kReturnOnly = "RETURN RETURN RETURN";
// A and B as they are, then the plotter on the parallel port (the menu opens on the screen).
const std::string kToParallelPort = "RETURN RETURN DOWN DOWN RETURN";
constexpr int kYellowPlain = 0xC1;  // colour 6, visible

std::string entry_row(const std::string& field) {
  return std::string(62, ' ') + " " + field + "  ";
}

std::string exit_hint_row() {
  return "[ESC]ﾌﾟﾛｸﾞﾗﾑ終了" + std::string(64, ' ');
}

// Pixels of a and b that differ where `where(x, y)` holds (y from the top).
int differing_pixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                     const std::function<bool(int, int)>& where) {
  int differing = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int x = static_cast<int>(i) % kWidth, y = static_cast<int>(i) / kWidth;
    if (where(x, y) && a[i] != b[i]) ++differing;
  }
  return differing;
}

bool in_graph_area(int x, int y) {
  return x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom;
}

bool outside_frame(int x, int y) {
  return in_graph_area(x, y) && !(x > kFrameLeft && x < kFrameRight && y > kFrameTop && y < kFrameBottom);
}

// The picture of the graph drawn with RETURN only (the golden, or rewritten with MTF_UPDATE_GOLDEN=1).
const std::vector<uint32_t>& golden_picture() {
  static std::vector<uint32_t> golden;
  if (golden.empty()) {
    const std::string path = golden_path("optiwav_family_screen.png");
    if (updating_goldens()) {
      ScenarioResult r = run_scenario(kReturnOnly, optiwav_main);
      EXPECT_TRUE(host::write_png(path, r.picture(), 640, 400));
    }
    int w = 0, h = 0;
    golden = read_png_pixels(path, w, h);
    EXPECT_EQ(w, 640) << "missing or unreadable " << path << " (MTF_UPDATE_GOLDEN=1 makes it)";
    EXPECT_EQ(h, 400);
  }
  return golden;
}

// The plotter stream of the family graph with the start values (the golden, or rewritten).
std::string golden_plot(const std::string& stream) {
  const std::string path = golden_path("optiwav_family_b5.hpgl");
  if (updating_goldens()) {
    EXPECT_TRUE(write_bytes(path, stream)) << path;
  }
  const std::string golden = read_bytes(path);
  EXPECT_FALSE(golden.empty()) << "missing " << path << " (MTF_UPDATE_GOLDEN=1 makes it)";
  return golden;
}

// A printer line that takes every job and notes the message row at the moment a job ends,
// which is while the program still shows its progress message.
struct JobWatch {
  std::vector<std::string> rows;
  std::vector<std::vector<int>> attrs;
};

class RowWatchingLine : public host::PrinterLine {
 public:
  explicit RowWatchingLine(JobWatch& watch) : watch_(watch) {}
  host::PrinterDelivery deliver(host::PrinterJobKind, const std::string&) override {
    const machine::Machine& m = device::the_machine();
    watch_.rows.push_back(screen_row(m, 20));
    std::vector<int> attrs;
    for (int column = 1; column <= 80; ++column) attrs.push_back(cell_attr(m, 20, column));
    watch_.attrs.push_back(attrs);
    return {};
  }

 private:
  JobWatch& watch_;
};

ScenarioResult run_watching_jobs(const std::string& keys, JobWatch& watch) {
  return run_scenario(keys, [&watch] {
    device::the_machine().printer.set_line(std::make_unique<RowWatchingLine>(watch));
    optiwav_main();
  });
}

}  // namespace

TEST(Optiwav, ReturnOnlyDrawsTheFamilyWithTheUsersCurve) {
  ScenarioResult r = run_scenario(kReturnOnly, optiwav_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  const std::vector<uint32_t> picture = r.picture();
  ASSERT_EQ(picture.size(), golden_picture().size());
  EXPECT_EQ(differing_pixels(picture, golden_picture(), [](int, int) { return true; }), 0);
  EXPECT_EQ(r.row(1).substr(0, 16), "  OPTIWAV.EXE   ");
  EXPECT_EQ(r.attr(1, 63), 0xE5);  // the empty screen-title field: white, reverse
  // Back at the entry for the next pass, the start values still in the fields.
  EXPECT_EQ(r.row(16), entry_row("A = [   0.0430]"));
  EXPECT_EQ(r.row(17), entry_row("B = [  15.0000]"));
  EXPECT_EQ(r.row(20), exit_hint_row());
  EXPECT_TRUE(r.tones().empty());
  // The arrays hold the user's curve last: sech(0.043 f)^15 at 20 c/mm.
  EXPECT_NEAR(computation_state().curve_model[149], std::pow(1.0 / std::cosh(0.86), 15.0), 1e-15);
  EXPECT_EQ(computation_state().curve_freq[149], 20.0);
}

TEST(Optiwav, TheGraphStaysWhileTheNextParametersAreTyped) {
  ScenarioResult r = run_scenario(kReturnOnly + " HOME \"0.1\"", optiwav_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(differing_pixels(r.picture(), golden_picture(), in_graph_area), 0);
  EXPECT_EQ(r.row(16).substr(62, 16), " A = [0.1      ]");
}

TEST(Optiwav, EscapeOnTheDestinationDrawsNothingAndKeepsTheValues) {
  ScenarioResult r = run_scenario(kReturnOnly + " HOME \"0.3\" RETURN RETURN ESC", optiwav_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  // Still the graph of A = 0.043, while the entry shows the new A.
  EXPECT_EQ(differing_pixels(r.picture(), golden_picture(), in_graph_area), 0);
  EXPECT_EQ(r.row(16), entry_row("A = [   0.3000]"));
  EXPECT_EQ(r.row(20), exit_hint_row());
  EXPECT_EQ(optiwav_state().user_a, 0.3);
}

TEST(Optiwav, ValuesStayFromPassToPass) {
  ScenarioResult r =
      run_scenario("HOME \"0.1\" RETURN HOME \"3\" RETURN RETURN RETURN RETURN RETURN", optiwav_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(r.row(16), entry_row("A = [   0.1000]"));
  EXPECT_EQ(r.row(17), entry_row("B = [   3.0000]"));
  EXPECT_EQ(optiwav_state().user_a, 0.1);
  EXPECT_EQ(optiwav_state().user_b, 3.0);
  EXPECT_EQ(computation_state().curve_model[149], std::pow(1.0 / std::cosh(2.0), 3.0));
}

struct ExitCase {
  const char* name;
  const char* keys;
  int status;
};

class OptiwavExit : public testing::TestWithParam<ExitCase> {};

TEST_P(OptiwavExit, AtTheParameterEntry) {
  ScenarioResult r = run_scenario(GetParam().keys, optiwav_main);
  ASSERT_EQ(r.status, GetParam().status) << r.error;
  EXPECT_EQ(r.trace.back(), "exit " + std::to_string(GetParam().status));
  if (r.status == headless::kStatusScriptUsedUp) {  // back at the entry, which still takes keys
    EXPECT_EQ(r.row(20), exit_hint_row());
    EXPECT_EQ(r.row(16), entry_row("A = [   0.0430]"));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, OptiwavExit,
                         testing::Values(ExitCase{"NoReturnsToTheEntry", "ESC RIGHT RETURN", 3},
                                         ExitCase{"NoThenYes", "ESC RIGHT RETURN ESC RETURN", 0},
                                         ExitCase{"YesAfterAPass", "RETURN RETURN RETURN ESC RETURN", 0},
                                         ExitCase{"EscOnBAsks", "RETURN ESC RETURN", 0}),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                           return std::string(info.param.name);
                         });

struct ExtremeCase {
  const char* name;
  const char* a;
  const char* b;
  double last_magnitude;  // the user's curve at 20 c/mm
};

class OptiwavExtreme : public testing::TestWithParam<ExtremeCase> {};

TEST_P(OptiwavExtreme, DrawInsideTheFrame) {
  const ExtremeCase& c = GetParam();
  ScenarioResult r = run_scenario(
      std::string("HOME \"") + c.a + "\" RETURN HOME \"" + c.b + "\" RETURN RETURN", optiwav_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_TRUE(r.tones().empty());
  EXPECT_EQ(r.row(20), exit_hint_row());
  for (double m : computation_state().curve_model) {
    ASSERT_TRUE(std::isfinite(m));
    ASSERT_GE(m, 0.0);
    ASSERT_LE(m, 1.0);
  }
  EXPECT_EQ(computation_state().curve_model[0], 1.0);
  EXPECT_DOUBLE_EQ(computation_state().curve_model[149], c.last_magnitude);
  // Outside the frame the picture is the usual one: axes, numbers and titles only.
  EXPECT_EQ(differing_pixels(r.picture(), golden_picture(), outside_frame), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, OptiwavExtreme,
    testing::Values(ExtremeCase{"AZero", "0", "15", 1.0},
                    ExtremeCase{"ANegative", "-0.043", "15", core::mtf_model(0.043, 15.0, 20.0)},
                    ExtremeCase{"BZero", "0.043", "0", 1.0},
                    ExtremeCase{"BVeryLarge", "0.043", "9999.9999", 0.0},
                    ExtremeCase{"AfOverflowing", "9999.9999", "15", 0.0},
                    ExtremeCase{"BothLargest", "-999.9999", "9999.9999", 0.0}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

struct PlotCase {
  const char* name;
  std::string keys;
  int plots;          // copies of the golden stream in the printer's bytes
  bool screen_graph;  // a graph drawn on the screen before stays there
};

class OptiwavPlot : public testing::TestWithParam<PlotCase> {};

TEST_P(OptiwavPlot, TheParallelPortGetsTheB5GraphWhateverCameBefore) {
  const PlotCase& c = GetParam();
  JobWatch watch;
  ScenarioResult r = run_watching_jobs(c.keys, watch);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_TRUE(r.tones().empty());
  const std::string stream = r.machine().printer_output;
  std::string expected;
  for (int i = 0; i < c.plots; ++i) expected += golden_plot(stream.substr(0, stream.size() / c.plots));
  EXPECT_TRUE(stream == expected) << "the plot differs from the golden";
  EXPECT_EQ(stream.substr(0, 44), "IN VS10 SP1 LT;\rIW     0     0  8667  6240;\r");
  // While each plot went out, row 20 said so in yellow.
  ASSERT_EQ(watch.rows.size(), static_cast<size_t>(c.plots));
  for (size_t job = 0; job < watch.rows.size(); ++job) {
    EXPECT_EQ(watch.rows[job], "プロッタ出力中." + std::string(65, ' '));
    for (int column = 1; column <= 15; ++column)
      EXPECT_EQ(watch.attrs[job][column - 1], kYellowPlain) << column;
  }
  // Back at the entry, with the screen's graph as it was.
  EXPECT_EQ(r.row(20), exit_hint_row());
  const std::vector<uint32_t> picture = r.picture();
  if (c.screen_graph) {
    EXPECT_EQ(differing_pixels(picture, golden_picture(), in_graph_area), 0);
  } else {
    const std::vector<uint32_t> blank = run_scenario("", optiwav_main).picture();
    EXPECT_EQ(differing_pixels(picture, blank, in_graph_area), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OptiwavPlot,
    testing::Values(PlotCase{"First", kToParallelPort, 1, false},
                    PlotCase{"AfterAScreenGraph", kReturnOnly + " " + kToParallelPort, 1, true},
                    // The destination menu reopens on the parallel port.
                    PlotCase{"TwiceWithReturnOnly", kToParallelPort + " " + kReturnOnly, 2, false},
                    PlotCase{"AfterEscapes", "ESC RIGHT RETURN RETURN RETURN ESC " + kToParallelPort, 1,
                             false}),
    [](const testing::TestParamInfo<PlotCase>& info) { return std::string(info.param.name); });

TEST(Optiwav, Hp2xxReadsEveryCommandOfThePlot) {
  if (!hp2xx_installed()) GTEST_SKIP() << "hp2xx is not installed";
  const std::string golden = read_bytes(golden_path("optiwav_family_b5.hpgl"));
  ASSERT_FALSE(golden.empty());
  std::string report;
  EXPECT_TRUE(hp2xx_reads_every_command(golden, report)) << report;
}

TEST(Optiwav, AFailedLineCheckThenEscapesGoBackWithoutDrawing) {
  // The screen graph first; then RS-232C on channel 1, which has no device here.
  ScenarioResult r = run_scenario(kReturnOnly + " RETURN RETURN DOWN RETURN RETURN ESC ESC", optiwav_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  ASSERT_EQ(r.heard().size(), 1u);
  EXPECT_EQ(r.heard()[0].ms, 1500);
  EXPECT_EQ(r.heard()[0].row, "[ESC]戻る" + std::string(50, ' ') + "電源OFFまたは未接続  ");
  EXPECT_TRUE(r.machine().printer_output.empty());
  EXPECT_EQ(differing_pixels(r.picture(), golden_picture(), in_graph_area), 0);
  EXPECT_EQ(r.row(20), exit_hint_row());
  // The zeros took the plotter's line parameters, which stay for the run.
  const optiwav_state_record& s = optiwav_state();
  EXPECT_EQ((std::array<int32_t, 5>{s.line.channel, s.line.baud_rate, s.line.data_bits, s.line.stop_bits,
                                    s.line.parity}),
            (std::array<int32_t, 5>{1, 2400, 8, 1, 0}));
}

TEST(Optiwav, APtyPlotterOnChannelOneGetsTheSameGraph) {
  PlotterStandIn plotter;
  ASSERT_TRUE(plotter.started());
  // A and B as they are, RS-232C, RETURN on " 設定終了  " checks the line as loaded.
  ScenarioResult r = run_scenario("RETURN RETURN DOWN RETURN RETURN", [&plotter] {
    device::the_machine().serial_setup.devices[0] = plotter.slave_path();
    optiwav_main();
  });
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_TRUE(r.tones().empty());
  const std::string expected = "IN;\rOC;\r" + read_bytes(golden_path("optiwav_family_b5.hpgl"));
  EXPECT_TRUE(plotter.wait_for_bytes(expected.size(), 10000));
  EXPECT_TRUE(plotter.received() == expected) << "the plot on channel 1 differs from the golden";
  EXPECT_TRUE(r.machine().printer_output.empty());
  // The line parameters came from the plotter's own and stay for the run.
  const optiwav_state_record& s = optiwav_state();
  EXPECT_EQ((std::array<int32_t, 5>{s.line.channel, s.line.baud_rate, s.line.data_bits, s.line.stop_bits,
                                    s.line.parity}),
            (std::array<int32_t, 5>{1, 2400, 8, 1, 0}));
  EXPECT_EQ(s.destination, kOutputSerialPlotter);
  EXPECT_EQ(r.row(20), exit_hint_row());
}
