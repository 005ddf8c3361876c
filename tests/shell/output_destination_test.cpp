// The output-destination menu and the RS-232C parameter screen with its line check, driven by
// keys: exact cells of the panel and row 20, the tones, and what the settings and plotter_port
// hold afterwards. No channel has a device here, so every line check fails.
#include "shell/output_destination.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "device/machine_access.h"
#include "device/text_screen.h"
#include "frontend/headless/headless_runner.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "shell/program_state.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/settings_test_support.h"
#include "shell/shell_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "support/tone_watch.h"
#include "ui/key_values.h"

namespace {

using machine::Machine;

constexpr int kRedPlain = 0x41;  // colour 2, visible
constexpr int kReverseWhite = 0xE5;

using Fields = std::array<std::string, 6>;  // columns 74-79 of rows 12-17

class OutputDestinationTest : public ::testing::Test {
 protected:
  program_state state;
  ToneWatchingHost host;
  Machine m{&host};
  std::string failure;
  std::vector<std::string> plot_lines;
  serial_line_parameters s;  // the line the screen works on, as the settings hand it over
  int32_t selection = 0;

  void SetUp() override {
    load_build_font(m);
    install_program_state(&state);
    device::install_machine(&m);
    ensure_graphics();
    set_plot_line_sink([this](const std::string& line) { plot_lines.push_back(line); });
  }
  void TearDown() override {
    device::install_machine(nullptr);
    install_program_state(nullptr);
  }

  // Keys by their script names ("DOWN RETURN ESC").
  void keys(const std::string& script) {
    std::vector<headless::ScriptStep> steps;
    headless::ScriptError error;
    ASSERT_TRUE(headless::parse_script(script, steps, error)) << headless::describe_script_error(error);
    headless::queue_steps(steps, host, failure);
  }
  void look(std::function<void(Machine&)> fn) { host.command(std::move(fn)); }
  // Runs the screen on the settings; true when it returned (not stopped by the keys running out).
  bool open_screen() {
    bool returned = false;
    run_until_script_ends([&] {
      output_destination_screen(s, selection);
      returned = true;
    });
    return returned;
  }
  static Fields fields(const Machine& mm) {
    Fields f;
    for (int i = 0; i < 6; ++i) f[i] = cells(mm, 12 + i, 74, 6);
    return f;
  }
  // The row of the reverse bar among rows first..last at column 63 (0 when none).
  static int bar_row(const Machine& mm, int first, int last) {
    for (int row = first; row <= last; ++row)
      if (cell_attr(mm, row, 63) & 0x04) return row;
    return 0;
  }
};

TEST_F(OutputDestinationTest, ParameterScreenShowsTheLoadedLineWithTheBarOnTheEndItem) {
  std::vector<std::string> panel;
  int bar = 0, label_end_attr = 0, field_attr = 0;
  keys("DOWN RETURN");  // the menu opens on the screen the first time: down to RS-232C
  look([&](Machine& mm) {
    for (int row = 12; row <= 17; ++row) panel.push_back(cells(mm, row, 63, 17));
    bar = bar_row(mm, 12, 17);
    label_end_attr = cell_attr(mm, 17, 73);
    field_attr = cell_attr(mm, 17, 74);
  });
  keys("ESC ESC");
  EXPECT_TRUE(open_screen());
  const std::vector<std::string> expected = {" ﾁｬﾝﾈﾙ番号 [   1]", " 転送速度  [2400]", " ﾃﾞｰﾀ･ﾋﾞｯﾄ [   8]",
                                             " ｽﾄｯﾌﾟﾋﾞｯﾄ [   1]", " ﾊﾟﾘﾃｨﾁｪｯｸ    無 ", " 設定終了        "};
  EXPECT_EQ(panel, expected);
  EXPECT_EQ(bar, 17);
  EXPECT_EQ(label_end_attr, kReverseWhite);  // the bar covers the 11 label columns only
  EXPECT_EQ(field_attr & 0x04, 0);
  EXPECT_EQ(selection, keys::kEsc);
}

struct StepCase {
  const char* name;
  serial_line_parameters before;
  const char* keys;  // on the parameter screen, which opens on " 設定終了  "
  Fields shown;
  serial_line_parameters after;
};

TEST_F(OutputDestinationTest, ReturnStepsEachParameterThroughItsValues) {
  const std::string blank(6, ' ');
  const StepCase cases[] = {
      {"baud above 9600 is 75",
       {1, 9600, 8, 1, 0},
       "DOWN DOWN RETURN",
       {"[   1]", "[  75]", "[   8]", "[   1]", "   無 ", blank},
       {1, 75, 8, 1, 0}},
      {"baud doubles",
       {1, 2400, 8, 1, 0},
       "DOWN DOWN RETURN",
       {"[   1]", "[4800]", "[   8]", "[   1]", "   無 ", blank},
       {1, 4800, 8, 1, 0}},
      {"channel 3 to 1 shows the rate again",
       {3, 1200, 8, 1, 0},
       "DOWN RETURN",
       {"[   1]", "[1200]", "[   8]", "[   1]", "   無 ", blank},
       {1, 1200, 8, 1, 0}},
      {"channel 1 to 2 hides the rate",
       {1, 1200, 8, 1, 0},
       "DOWN RETURN",
       {"[   2]", "[----]", "[   8]", "[   1]", "   無 ", blank},
       {2, 1200, 8, 1, 0}},
      {"no rate step on channel 2",
       {2, 2400, 8, 1, 0},
       "DOWN DOWN RETURN RETURN",
       {"[   2]", "[----]", "[   8]", "[   1]", "   無 ", blank},
       {2, 2400, 8, 1, 0}},
      {"no rate step on channel 3",
       {3, 9600, 8, 1, 0},
       "DOWN DOWN RETURN",
       {"[   3]", "[----]", "[   8]", "[   1]", "   無 ", blank},
       {3, 9600, 8, 1, 0}},
      {"data bits 8 to 7 to 8",
       {1, 2400, 8, 1, 0},
       "UP UP UP RETURN",
       {"[   1]", "[2400]", "[   7]", "[   1]", "   無 ", blank},
       {1, 2400, 7, 1, 0}},
      {"data bits back to 8",
       {1, 2400, 8, 1, 0},
       "UP UP UP RETURN RETURN",
       {"[   1]", "[2400]", "[   8]", "[   1]", "   無 ", blank},
       {1, 2400, 8, 1, 0}},
      {"stop bits 1 to 2",
       {1, 2400, 8, 1, 0},
       "UP UP RETURN",
       {"[   1]", "[2400]", "[   8]", "[   2]", "   無 ", blank},
       {1, 2400, 8, 2, 0}},
      {"stop bits back to 1",
       {1, 2400, 8, 1, 0},
       "UP UP RETURN RETURN",
       {"[   1]", "[2400]", "[   8]", "[   1]", "   無 ", blank},
       {1, 2400, 8, 1, 0}},
      {"parity none to odd",
       {1, 2400, 8, 1, 0},
       "UP RETURN",
       {"[   1]", "[2400]", "[   8]", "[   1]", " 奇数 ", blank},
       {1, 2400, 8, 1, 1}},
      {"parity odd to even",
       {1, 2400, 8, 1, 0},
       "UP RETURN RETURN",
       {"[   1]", "[2400]", "[   8]", "[   1]", " 偶数 ", blank},
       {1, 2400, 8, 1, 2}},
      {"parity even to none",
       {1, 2400, 8, 1, 0},
       "UP RETURN RETURN RETURN",
       {"[   1]", "[2400]", "[   8]", "[   1]", "   無 ", blank},
       {1, 2400, 8, 1, 0}},
  };
  for (const StepCase& c : cases) {
    s = c.before;
    selection = 0;
    Fields shown;
    keys("DOWN RETURN");
    keys(c.keys);
    look([&](Machine& mm) { shown = fields(mm); });
    keys("ESC ESC");
    EXPECT_TRUE(open_screen()) << c.name;
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(s.channel, c.after.channel) << c.name;
    EXPECT_EQ(s.baud_rate, c.after.baud_rate) << c.name;
    EXPECT_EQ(s.data_bits, c.after.data_bits) << c.name;
    EXPECT_EQ(s.stop_bits, c.after.stop_bits) << c.name;
    EXPECT_EQ(s.parity, c.after.parity) << c.name;
  }
  EXPECT_TRUE(host.tones().empty());
}

// Only the boards, channels 2 and 3, hide the rate; any other channel a hand-edited settings
// file carries shows its rate, and RETURN on it still steps nothing but channel 1's.
TEST_F(OutputDestinationTest, TheRateIsHiddenOnChannelsTwoAndThreeOnly) {
  struct Case {
    const char* file_channel;  // line 4 of MTFSIMUL.DEF
    int32_t channel;
    const char* keys;                 // on the parameter screen, which opens on " 設定終了  "
    std::array<std::string, 2> rows;  // columns 63-79 of rows 12 and 13
    int32_t baud_after;
  };
  const Case cases[] = {
      {"    1", 1, "", {" ﾁｬﾝﾈﾙ番号 [   1]", " 転送速度  [9600]"}, 9600},
      {"    2", 2, "", {" ﾁｬﾝﾈﾙ番号 [   2]", " 転送速度  [----]"}, 9600},
      {"    3", 3, "", {" ﾁｬﾝﾈﾙ番号 [   3]", " 転送速度  [----]"}, 9600},
      {"    4", 4, "", {" ﾁｬﾝﾈﾙ番号 [   4]", " 転送速度  [9600]"}, 9600},
      {"   -2", -2, "", {" ﾁｬﾝﾈﾙ番号 [  -2]", " 転送速度  [9600]"}, 9600},
      {"   12", 12, "DOWN DOWN RETURN", {" ﾁｬﾝﾈﾙ番号 [  12]", " 転送速度  [9600]"}, 9600},
      // Stepping the channel from 4 comes back to 1, whose rate steps again.
      {"    4", 1, "DOWN RETURN DOWN RETURN", {" ﾁｬﾝﾈﾙ番号 [   1]", " 転送速度  [  75]"}, 75},
  };
  const std::string path = make_scratch_dir() + "/MTFSIMUL.DEF";
  for (const Case& c : cases) {
    write_file(path, std::string("    1\r\n 2.50\r\n    0\r\n") + c.file_channel +
                         "\r\n 9600\r\n    8\r\n    1\r\n    0\r\n");
    paper_size_code paper_size = kPaperA4;
    dot_printer_family printer_family = kNecPrFamily;
    float char_size = 0.0f;
    read_settings(path, paper_size, char_size, printer_family);
    s = serial_settings().line();
    selection = 0;
    std::array<std::string, 2> rows;
    keys("DOWN RETURN");
    keys(c.keys);
    look([&](Machine& mm) { rows = {cells(mm, 12, 63, 17), cells(mm, 13, 63, 17)}; });
    keys("ESC ESC");
    EXPECT_TRUE(open_screen()) << c.file_channel;
    EXPECT_EQ(rows, c.rows) << c.file_channel;
    EXPECT_EQ(s.channel, c.channel) << c.file_channel;
    EXPECT_EQ(s.baud_rate, c.baud_after) << c.file_channel;
  }
  EXPECT_TRUE(host.tones().empty());
}

TEST_F(OutputDestinationTest, NoDeviceIsReportedAndTheSteppedValuesStayInTheSettings) {
  int bar_after_check = 0;
  Fields after_check;
  std::string row_after_check;
  keys("DOWN RETURN RETURN");  // RETURN at once: the line as loaded
  look([&](Machine& mm) {
    bar_after_check = bar_row(mm, 12, 17);
    after_check = fields(mm);
    row_after_check = screen_row(mm, 20);
  });
  // Channel 2, 7 data bits, 2 stop bits, odd parity, then the check again.
  keys("UP RETURN UP RETURN UP RETURN UP UP RETURN UP RETURN");
  keys("ESC ESC");
  EXPECT_TRUE(open_screen());

  ASSERT_EQ(host.heard().size(), 2u);
  for (const HeardTone& t : host.heard()) {
    EXPECT_EQ(t.ms, 1500);
    EXPECT_EQ(t.row, std::string(59, ' ') + "電源OFFまたは未接続  ");
    for (int column = 60; column <= 78; ++column) EXPECT_EQ(t.attr(column), kRedPlain) << column;
  }
  // The parameter screen opened again as it was, and the message is gone.
  EXPECT_EQ(bar_after_check, 17);
  EXPECT_EQ(after_check, (Fields{"[   1]", "[2400]", "[   8]", "[   1]", "   無 ", std::string(6, ' ')}));
  EXPECT_EQ(row_after_check.substr(59), std::string(21, ' '));

  EXPECT_EQ(s.channel, 2);
  EXPECT_EQ(s.baud_rate, 2400);
  EXPECT_EQ(s.data_bits, 7);
  EXPECT_EQ(s.stop_bits, 2);
  EXPECT_EQ(s.parity, 1);
  // Nothing reached the plotter's line and the output stayed on the screen.
  EXPECT_EQ(plotter_port().channel, 1);
  EXPECT_EQ(plotter_port().data_bits, 8);
  EXPECT_EQ(plotter_port().stop_bits, 1);
  EXPECT_EQ(plotter_port().parity, 0);
  EXPECT_EQ(selection, keys::kEsc);
  EXPECT_EQ(graphics_state().output_device, kOutputScreen);
  EXPECT_TRUE(plot_lines.empty());
}

TEST_F(OutputDestinationTest, ZeroSettingsAreTakenFromThePlotterLine) {
  plotter_port().parity = 2;  // even, from an earlier plot that answered
  plotter_port().baud_rate = 9600;
  plotter_port().channel = 3;
  s = {1, 0, 8, 1, 0};
  keys("ESC");
  EXPECT_TRUE(open_screen());
  EXPECT_EQ(s.parity, 2);
  EXPECT_EQ(s.baud_rate, 9600);
  EXPECT_EQ(s.channel, 1);  // only a 0 is replaced
  s.parity = 1;
  plotter_port().parity = 0;
  keys("ESC");
  EXPECT_TRUE(open_screen());
  EXPECT_EQ(s.parity, 1);
}

TEST_F(OutputDestinationTest, EscapeLeadsBackToTheMenuAndOutOfIt) {
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  std::vector<std::string> menu_rows, back_rows;
  int first_bar = 0, back_bar = 0;
  keys("");
  look([&](Machine& mm) {
    for (int row = 14; row <= 17; ++row) menu_rows.push_back(cells(mm, row, 63, 17));
    first_bar = bar_row(mm, 15, 17);
  });
  keys("DOWN RETURN ESC");
  look([&](Machine& mm) {
    for (int row = 12; row <= 17; ++row) back_rows.push_back(cells(mm, row, 62, 18));
    back_bar = bar_row(mm, 15, 17);
  });
  keys("ESC");
  EXPECT_TRUE(open_screen());
  EXPECT_EQ(menu_rows, (std::vector<std::string>{" 出力先指定      ", " 内部(CRT)       ",
                                                 " 外部(RS-232C)   ", " 外部(ﾊﾟﾗﾚﾙ)     "}));
  EXPECT_EQ(first_bar, 15);
  // Back from the parameter screen: the destination box again on the same item, rows 12-13 clear.
  EXPECT_EQ(back_bar, 16);
  EXPECT_EQ(back_rows[0], std::string(18, ' '));
  EXPECT_EQ(back_rows[1], std::string(18, ' '));
  EXPECT_EQ(back_rows[2], "  出力先指定      ");
  EXPECT_EQ(selection, keys::kEsc);
  for (int row = 12; row <= 17; ++row) EXPECT_EQ(cells(m, row, 62, 18), std::string(18, ' ')) << row;
  int t = 0, b = 0, l = 0, r = 0;
  get_text_window(t, b, l, r);
  EXPECT_EQ(std::vector<int>({t, b, l, r}), std::vector<int>({top, bottom, left, right}));
  EXPECT_EQ(graphics_state().output_device, kOutputScreen);
  EXPECT_TRUE(host.tones().empty());
}

TEST_F(OutputDestinationTest, ParallelPortOrScreenBecomesTheOutputDevice) {
  keys("DOWN DOWN RETURN");
  EXPECT_TRUE(open_screen());
  EXPECT_EQ(selection, kOutputParallelPlotter);
  EXPECT_EQ(graphics_state().output_device, kOutputParallelPlotter);
  EXPECT_EQ(plot_lines, (std::vector<std::string>{"IN VS10 SP1 LT;", "IW     0     0 10000  7200;"}));

  // The menu reopens on the destination chosen last; HELP shows it again.
  int bar = 0;
  keys("HELP");
  look([&](Machine& mm) { bar = bar_row(mm, 15, 17); });
  keys("UP UP RETURN");
  plot_lines.clear();
  EXPECT_TRUE(open_screen());
  EXPECT_EQ(bar, 17);
  EXPECT_EQ(selection, kOutputScreen);
  EXPECT_EQ(graphics_state().output_device, kOutputScreen);
  EXPECT_TRUE(plot_lines.empty());
}

}  // namespace
