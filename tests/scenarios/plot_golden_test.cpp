// The whole byte stream of a plot of each graph kind on the parallel-port plotter, for two paper
// sizes and two character sizes, against golden files that hp2xx reads without ignoring a
// command. MTF_UPDATE_GOLDEN=1 rewrites the goldens from the current plots.
#include <gtest/gtest.h>

#include <string>

#include "shell/mtfsimul_main.h"
#include "support/golden_files.h"
#include "support/hp2xx_check.h"
#include "support/layers.h"
#include "support/scenario.h"

namespace {

struct PlotCase {
  const char* golden;    // file in tests/golden/
  const char* settings;  // keys in the settings menu (main-menu item 5), or empty
  const char* graph;     // keys from the main menu's item 5 to the finished graph
  const char* to_plot;   // keys from the menu item of the graph to item 4
};

// Paper B4 (12238 x 8811 plotter units) is the fourth paper; character size 3.5 is entered
// in the settings' second item. The settings come first: a graph takes the character size of
// its computation.
constexpr const char* kB4 = "RETURN DOWN DOWN DOWN RETURN";
constexpr const char* kSize35 = "DOWN RETURN HOME \"3.5\" RETURN";
constexpr const char* kB4Size35 = "RETURN DOWN DOWN DOWN RETURN DOWN RETURN HOME \"3.5\" RETURN";
constexpr const char* kModel = "UP UP UP UP RETURN RETURN RETURN";
constexpr const char* kSquareWave = "UP UP UP RETURN";
constexpr const char* kColtman = "UP UP RETURN HOME \"4\" RETURN RETURN";

const PlotCase kCases[] = {
    {"plot_model_a4_cs2.5.hpgl", "", kModel, "DOWN DOWN DOWN"},
    {"plot_model_a4_cs3.5.hpgl", kSize35, kModel, "DOWN DOWN DOWN"},
    {"plot_model_b4_cs2.5.hpgl", kB4, kModel, "DOWN DOWN DOWN"},
    {"plot_model_b4_cs3.5.hpgl", kB4Size35, kModel, "DOWN DOWN DOWN"},
    {"plot_square_wave_a4_cs2.5.hpgl", "", kSquareWave, "DOWN DOWN"},
    {"plot_square_wave_a4_cs3.5.hpgl", kSize35, kSquareWave, "DOWN DOWN"},
    {"plot_square_wave_b4_cs2.5.hpgl", kB4, kSquareWave, "DOWN DOWN"},
    {"plot_square_wave_b4_cs3.5.hpgl", kB4Size35, kSquareWave, "DOWN DOWN"},
    {"plot_coltman_a4_cs2.5.hpgl", "", kColtman, "DOWN"},
    {"plot_coltman_a4_cs3.5.hpgl", kSize35, kColtman, "DOWN"},
    {"plot_coltman_b4_cs2.5.hpgl", kB4, kColtman, "DOWN"},
    {"plot_coltman_b4_cs3.5.hpgl", kB4Size35, kColtman, "DOWN"},
};

// The keys of a whole run: settings, the graph, item 4 and the parallel port (the destination
// menu opens on the screen the first time).
std::string plot_script(const PlotCase& c) {
  return std::string("DOWN DOWN DOWN DOWN RETURN ") + c.settings + " ESC " + c.graph + " " + c.to_plot +
         " RETURN DOWN DOWN RETURN";
}

}  // namespace

TEST(PlotGolden, EachGraphKindOnTwoPapersAndTwoCharacterSizes) {
  for (const PlotCase& c : kCases) {
    ScenarioResult r = run_scenario(plot_script(c), mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << c.golden << ": " << r.error;
    EXPECT_TRUE(r.tones().empty()) << c.golden;
    const std::string path = golden_path(c.golden);
    if (updating_goldens()) {
      ASSERT_TRUE(write_bytes(path, r.machine().printer_output)) << path;
    }
    const std::string golden = read_bytes(path);
    ASSERT_FALSE(golden.empty()) << "missing " << path << " (MTF_UPDATE_GOLDEN=1 makes it)";
    EXPECT_TRUE(r.machine().printer_output == golden) << c.golden << ": the plot differs from the golden";
  }
}

TEST(PlotGolden, Hp2xxReadsEveryCommandOfEveryGolden) {
  if (!hp2xx_installed()) GTEST_SKIP() << "hp2xx is not installed";
  for (const PlotCase& c : kCases) {
    const std::string path = golden_path(c.golden);
    const std::string golden = read_bytes(path);
    ASSERT_FALSE(golden.empty()) << "missing " << path;
    std::string report;
    EXPECT_TRUE(hp2xx_reads_every_command(golden, report)) << c.golden << "\n" << report;
  }
}
