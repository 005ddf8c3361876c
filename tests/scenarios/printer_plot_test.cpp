// Plots on the printer port through the whole program: every plot a job of its own, and a job
// that cannot be delivered reported while the program goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/machine_access.h"
#include "host/printer_line.h"
#include "shell/mtfsimul_main.h"
#include "support/directory_listing.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/scenario.h"
#include "support/screen_rows.h"

namespace {

// A 4-term normalised Coltman run, then item 4 and the parallel plotter (the destination menu
// opens on the screen the first time, on the destination chosen last after that).
constexpr int kGreen = 0x81;         // colour 4, visible
constexpr int kWhiteReverse = 0xE5;  // colour 7, reverse, visible
const std::string kColtmanRun = "DOWN DOWN RETURN HOME \"4\" RETURN RETURN ";
const std::string kPlotOnParallelPort = "DOWN RETURN DOWN DOWN RETURN ";

std::function<void()> mtfsimul_with(std::function<std::unique_ptr<host::PrinterLine>()> line) {
  return [line] {
    device::the_machine().printer.set_line(line());
    mtfsimul_main();
  };
}

TEST(PrinterPlot, EveryPlotBecomesANewFileAndTheNamesSortByTime) {
  const std::string dir = scenario_temp_dir();
  // The bar stays on item 4, the destination menu reopens on the parallel plotter; a plot on the
  // screen in between: the two files are the two parallel plots.
  const std::string script =
      kColtmanRun + kPlotOnParallelPort + "RETURN UP UP RETURN RETURN DOWN DOWN RETURN";
  ScenarioResult r =
      run_scenario(script, mtfsimul_with([dir] { return host::make_job_files_line(dir, "mtfsimul"); }));
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  const std::vector<std::string> names = visible_files_in(dir);
  ASSERT_EQ(names.size(), 2u);
  const std::string golden = read_bytes(golden_path("plot_coltman_a4_cs2.5.hpgl"));
  ASSERT_FALSE(golden.empty());
  for (const std::string& name : names) {
    EXPECT_TRUE(name.ends_with(".hpgl")) << name;
    EXPECT_TRUE(read_bytes(dir + "/" + name) == golden) << name;
  }
  EXPECT_EQ(r.rig->host.notices(), (std::vector<std::string>{"plot saved as " + dir + "/" + names[0],
                                                             "plot saved as " + dir + "/" + names[1]}));
  EXPECT_TRUE(r.tones().empty());
}

TEST(PrinterPlot, AnUndeliverablePlotSoundsTheErrorToneAndTheProgramGoesOn) {
  const std::string dir = scenario_temp_dir();  // a directory cannot take a printer job
  ScenarioResult r = run_scenario(kColtmanRun + kPlotOnParallelPort + "DOWN DOWN DOWN",
                                  mtfsimul_with([dir] { return host::make_printer_line(dir); }));
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(r.tones(), std::vector<int>{1500});
  ASSERT_EQ(r.rig->host.notices().size(), 1u);
  EXPECT_EQ(r.rig->host.notices()[0], "printer port: cannot open '" + dir + "': Is a directory");
  // The menu took the keys after the plot: the bar went down from item 4 to item 7.
  for (int row = 3; row <= 9; ++row) EXPECT_EQ(r.attr(row, 63), row == 9 ? kWhiteReverse : kGreen) << row;
  EXPECT_EQ(r.row(20), help_row());
}

}  // namespace
