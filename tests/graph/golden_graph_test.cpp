// One complete graph drawn on the screen and on an A4 plotter, compared with golden files.
// MTF_UPDATE_GOLDEN=1 rewrites the goldens from the current drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graph/axes.h"
#include "graph/curve.h"
#include "graph/graph_state.h"
#include "graph/graph_test_support.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/plotter_port.h"
#include "graph/stroke_font.h"
#include "graph/titles.h"
#include "host/png_writer.h"
#include "host/printer_line.h"
#include "machine/render.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/plotter_standin.h"
#include "support/scenario.h"

namespace {

const std::string kScreenGolden = golden_path("graph_framed_screen.png");
const std::string kPlotGolden = golden_path("graph_framed_a4_plot.txt");

// The square-wave graph's furniture with two curves: frame, axes, titles, legend, a text block.
void draw_framed_graph() {
  const float cs = 2.5f;
  new_graph();
  select_pen(1);
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  // The limits given here also scale the curves below, which are plotted in data units without a
  // separate window call.
  draw_frame_axes(0.0f, 20.0f, 1.0f, 5, 0.0f, 1.2f, 0.1f, 2, cs, 2);
  draw_x_title(-2.2f * cs, "SPATIAL FREQUENCY[C/mm]");
  draw_y_title(-3.8f * cs, "MAGNITUDE");
  for (int curve = 0; curve < 2; ++curve) {
    select_pen(1);
    set_line_type(curve == 0 ? 1 : 3);
    for (int i = 0; i < 150; ++i) {
      double f = 20.0 * i / 149.0;
      double m = std::pow(1.0 / std::cosh(0.3 * f), 2.0);
      // At f = 0 the second curve is 4 / pi, about 1.273, above the axis end of 1.2, so the
      // goldens also cover a curve that starts outside the frame.
      double y = curve == 0 ? m : std::fmin(4.0 / M_PI * m, 1.5);
      plot_point(static_cast<float>(f), static_cast<float>(y), kPointThenLower);
    }
    pen_up();
  }
  // The curves were in data units, but the title and legend positions below are page units. 77.5
  // is the middle of the frame from 30 to 125.
  use_page_units();
  draw_title(cs, 0.0f, 4, 1, "SQUARE WAVE RESPONSE", 77.5f, 90.5f);
  // The legend's line types, 1 and 3, are those of the two curves above and have to change with
  // them.
  draw_legend(1, cs, 1, "TRANSFER FUNCTION", 33.0f, 90.0f - 1.5f * cs);
  draw_legend(3, cs, 1, "SQUARE WAVE RESPONSE", 33.0f, 90.0f - 3.0f * cs);
  use_page_units();  // the legend went back to the user window
  set_char_size(2.0f);
  set_text_angle(0.0f);
  set_text_origin(9);
  move_to(122.0f, 88.0f);
  draw_text("  A=   0.3000");
  // This text has no move of its own, so its place depends on where the previous draw_text left
  // the position.
  draw_text("  B=   2.0000");
}

// A file that cannot be opened gives an empty list, which is how a missing golden is noticed.
std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> plot_framed_graph() {
  // As the plotter output does it: the start lines, the graph, the pen put away.
  PlotterCapture cap;
  ensure_graphics();
  // Opened directly rather than through open_plotter, which would forget the start lines that the
  // golden begins with.
  open_output(kOutputParallelPlotter);
  draw_framed_graph();
  // Must come before the switch back to the screen, or the final SP 0 line would not go to the
  // plotter.
  select_pen(0);
  open_output(kOutputScreen);
  return cap.lines;
}

}  // namespace

TEST(GoldenGraph, ScreenPictureMatchesTheGolden) {
  FreshRun run;
  ensure_graphics();
  draw_framed_graph();
  std::vector<uint32_t> picture = machine::render_screen(run.machine, true);
  // After an update the file is read back and compared like any other golden, so a bad write still
  // fails the test.
  if (updating_goldens()) {
    ASSERT_TRUE(host::write_png(kScreenGolden, picture, 640, 400));
  }
  int w = 0, h = 0;
  std::vector<uint32_t> golden = read_png_pixels(kScreenGolden, w, h);
  // The size checks have to stop the test here, because the loop below indexes the golden with the
  // picture's positions.
  ASSERT_EQ(w, 640) << "missing or unreadable " << kScreenGolden << " (MTF_UPDATE_GOLDEN=1 makes it)";
  ASSERT_EQ(h, 400);
  int differing = 0, first = -1;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] != golden[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "first at x " << first % 640 << ", line " << first / 640 << " from the top";
}

TEST(GoldenGraph, A4PlotterLinesMatchTheGolden) {
  std::vector<std::string> lines = plot_framed_graph();
  if (updating_goldens()) {
    std::ofstream out(kPlotGolden);
    for (const auto& l : lines) out << l << '\n';
  }
  std::vector<std::string> golden = read_lines(kPlotGolden);
  ASSERT_FALSE(golden.empty()) << "missing " << kPlotGolden << " (MTF_UPDATE_GOLDEN=1 makes it)";
  EXPECT_EQ(lines, golden);
  // Every line fits the 50-character command line and is a known command.
  for (const auto& l : lines) {
    EXPECT_LE(l.size(), 50u);
    EXPECT_TRUE(l == "IN VS10 SP1 LT;" || l.compare(0, 2, "IW") == 0 || l.compare(0, 2, "PU") == 0 ||
                l.compare(0, 2, "PD") == 0 || l.compare(0, 2, "SP") == 0 || l.compare(0, 2, "LT") == 0)
        << l;
    // Fortran prints asterisks when a number is too wide for its field, so none may appear in a
    // command.
    EXPECT_EQ(l.find('*'), std::string::npos) << l;
  }
  EXPECT_EQ(lines.front(), "IN VS10 SP1 LT;");
  EXPECT_EQ(lines.back(), "SP     0;");
}

TEST(GoldenGraph, Hp2xxAcceptsEveryPlotterLine) {
  if (std::system("command -v hp2xx >/dev/null 2>&1") != 0) GTEST_SKIP() << "hp2xx is not installed";
  std::vector<std::string> lines = plot_framed_graph();
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("mtf_hp2xx_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path plot = dir / "graph.hpgl", log = dir / "hp2xx.log", png = dir / "graph.png";
  {
    // The inner block closes the file, so that everything is on disk before hp2xx reads it.
    std::ofstream out(plot, std::ios::binary);
    for (const auto& l : lines) out << l << '\r';  // as the ports send them
  }
  std::string command = "hp2xx -m png -l '" + log.string() + "' -f '" + png.string() + "' '" + plot.string() +
                        "' </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string report = text.str();
  // One command per line, four in the start line.
  EXPECT_NE(report.find("HPGL commands read: " + std::to_string(lines.size() + 3) + "\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("HPGL command(s) ignored: 0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Unexpected event(s):  0\n"), std::string::npos) << report;
  EXPECT_GT(fs::file_size(png), 1000u);
  // A failed ASSERT returns before this point and leaves the plot and the log behind; failed
  // EXPECTs do not.
  fs::remove_all(dir);
}

TEST(GoldenGraph, A4PlotOnThePrinterPortIsOneJobOfTheGoldenLinesEndedByCr) {
  FreshRun run;  // no line sink: the lines take the printer port
  const std::string path = scenario_temp_dir() + "/plot.hpgl";
  // The printer line has to be connected before the output is opened, so that the whole job goes
  // through it.
  run.machine.printer.set_line(host::make_printer_line(path));
  ensure_graphics();
  open_output(kOutputParallelPlotter);
  draw_framed_graph();
  select_pen(0);
  // Opening for reading does not create the file, so this stream is good only if part of the job
  // has already been written.
  std::ifstream early(path);
  EXPECT_FALSE(early.good()) << "the job reached the host before it ended";
  // Leaving the plotter ends the job, and only then is the file expected to exist.
  open_output(kOutputScreen);

  std::string expected;
  // The goldens are stored with newlines, which getline strips; on the wire each command line ends
  // with a carriage return instead.
  for (const std::string& line : read_lines(kPlotGolden)) expected += line + '\r';
  std::ifstream in(path, std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_EQ(file.str(), expected);
  EXPECT_EQ(run.machine.printer_output, expected);
  EXPECT_TRUE(run.host.tones().empty());
}

TEST(GoldenGraph, A4PlotOverTheSerialChannelsIsTheGoldenLinesEndedByCr) {
  std::string expected;
  for (const std::string& line : read_lines(kPlotGolden)) expected += line + '\r';
  for (int32_t channel : {1, 2}) {
    FreshRun run;
    PlotterStandIn plotter;
    ASSERT_TRUE(plotter.started());
    // Channels are numbered from 1 but stored from 0, here and in the lookup of the host line
    // below. The device has to be entered before the output opens.
    run.machine.serial_setup.devices[static_cast<size_t>(channel - 1)] = plotter.slave_path();
    ensure_graphics();
    // The port settings are read when the plot opens its line, so they must be complete before
    // open_output.
    plotter_port().channel = channel;
    plotter_port().baud_rate = 9600;
    plotter_port().parity = kParityEven;
    open_output(kOutputSerialPlotter);  // the plot opens its line afresh, with no time-out
    draw_framed_graph();
    select_pen(0);
    open_output(kOutputScreen);
    const host::HostLineFormat tty = run.machine.rs232.channels[static_cast<size_t>(channel - 1)].host_line();
    EXPECT_EQ(tty.parity, 'E');
    if (channel == 1) {
      EXPECT_EQ(tty.baud, 9600);
    }
    ASSERT_TRUE(plotter.wait_for_bytes(expected.size(), 5000)) << plotter.received().size();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both complete plots.
    EXPECT_TRUE(plotter.received() == expected) << "channel " << channel;
    EXPECT_TRUE(run.machine.printer_output.empty());
  }
}
