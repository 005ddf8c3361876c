#include "shell/settings_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "frontend/headless/script_host.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "settings_test_support.h"
#include "shell/paper_size.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "support/edition_scope.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

using machine::Machine;
namespace scan = machine::scan;

constexpr int kReverseWhite = 0xE5;

class SettingsScreenTest : public ::testing::Test {
 protected:
  FreshRun run;
  std::string dir = make_scratch_dir();
  std::string path = dir + "/MTFSIMUL.DEF";
  print_settings_record& p = print_settings();

  void SetUp() override { ensure_graphics(); }
  void key(uint8_t k, int times = 1) {
    for (int i = 0; i < times; ++i) run.host.key(k, k == scan::kEsc ? 0x1B : k == scan::kReturn ? 0x0D : 0);
  }
  void open_settings() { settings_screen(path, p.paper_size, p.char_size_setting, p.printer_family); }
  // The row of the reverse bar among rows first..last of the menu columns (0 when none).
  static int bar_row(const Machine& m, int first, int last) {
    for (int row = first; row <= last; ++row)
      if (cell_attr(m, row, 63) & 0x04) return row;
    return 0;
  }
};

struct PaperCase {
  int downs;
  int32_t paper_size;
  int32_t width, height;
};

TEST_F(SettingsScreenTest, EachPaperSetsItsDrawingArea) {
  const PaperCase cases[] = {{1, 2, 14142, 10182},
                             {2, 3, 8667, 6240},
                             {3, 4, 12238, 8811},
                             {4, 5, 17333, 12480},
                             {0, 1, 10000, 7200}};
  for (const PaperCase& c : cases) {
    p.paper_size = kPaperA4;  // the menu opens on A4
    key(scan::kReturn);
    key(scan::kDown, c.downs);
    key(scan::kReturn);
    key(scan::kEsc);
    open_settings();
    EXPECT_EQ(p.paper_size, c.paper_size);
    EXPECT_EQ(device_extents().plotter_width, c.width) << c.paper_size;
    EXPECT_EQ(device_extents().plotter_height, c.height) << c.paper_size;
  }
}

TEST_F(SettingsScreenTest, PaperMenuOpensOnTheCurrentSizeAndEscKeepsIt) {
  p.paper_size = kPaperB3;
  set_plotter_area(kPaperB3);
  std::string title;
  int bar = 0;
  std::string hint;
  key(scan::kReturn);
  run.host.command([&](Machine& m) {
    bar = bar_row(m, 13, 17);
    title = screen_row(m, 12).substr(62);
    hint = screen_row(m, 20);
  });
  key(scan::kUp);
  key(scan::kEsc);
  key(scan::kEsc);
  open_settings();
  EXPECT_EQ(bar, 17);  // " B3版用紙        "
  EXPECT_EQ(title.find(" 用紙ｻｲｽﾞ設定  "), 0u);
  EXPECT_EQ(hint.find("[ESC]設定中止"), 0u);
  EXPECT_EQ(p.paper_size, 5);
  EXPECT_EQ(device_extents().plotter_width, 17333);
  EXPECT_EQ(device_extents().plotter_height, 12480);
}

TEST_F(SettingsScreenTest, CharacterSizeIsEnteredShownAndRecorded) {
  std::string field_row;
  int label_attr = 0, after_label_attr = 0;
  key(scan::kDown);
  key(scan::kReturn);
  run.host.command([&](Machine& m) {
    label_attr = cell_attr(m, 17, 63);
    after_label_attr = cell_attr(m, 17, 72);
  });
  key(scan::kHomeClr);
  run.host.type("3.75");
  key(scan::kReturn);
  key(scan::kReturn);  // the settings menu reopens on item 2: see the field again
  run.host.command([&](Machine& m) { field_row = screen_row(m, 17).substr(62); });
  key(scan::kEsc);
  key(scan::kDown, 2);  // to " 設定終了(記録)  "
  key(scan::kReturn);
  open_settings();
  EXPECT_FLOAT_EQ(p.char_size_setting, 3.75f);
  EXPECT_EQ(field_row.find("文字ｻｲｽﾞ [ 3.75"), 0u) << field_row;  // columns 73-77
  EXPECT_EQ(label_attr, kReverseWhite);
  EXPECT_EQ(after_label_attr & 0x04, 0);
  EXPECT_EQ(read_file(path), "    1\r\n 3.75\r\n    0\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n");
}

TEST_F(SettingsScreenTest, PrinterMenuOpensOnItsLastChoiceNotOnTheFamily) {
  p.printer_family = kEscPFamily;
  std::vector<int> bars;
  auto look = [&](Machine& m) { bars.push_back(bar_row(m, 16, 17)); };
  key(scan::kDown, 2);
  key(scan::kReturn);
  run.host.command(look);  // first time: " ＮＥＣ ＰＲ系   " although the family is 1
  key(scan::kEsc);
  key(scan::kReturn);
  run.host.command(look);  // after ESC: item 1 again
  key(scan::kDown);
  key(scan::kReturn);
  key(scan::kReturn);
  run.host.command(look);  // after choosing Epson: item 2
  key(scan::kUp);
  key(scan::kReturn);
  key(scan::kEsc);
  open_settings();
  EXPECT_EQ(bars, (std::vector<int>{16, 16, 17}));
  EXPECT_EQ(p.printer_family, 0);
  dot_printer_family family = static_cast<dot_printer_family>(-1);
  get_copy_printer(family);
  EXPECT_EQ(family, 0);
}

TEST_F(SettingsScreenTest, EscKeepsChangesInMemoryAndTheFileAsItWas) {
  const std::string old_file = "    1\r\n 2.50\r\n    0\r\n";
  write_file(path, old_file);
  std::string hint;
  run.host.command([&](Machine& m) { hint = screen_row(m, 20); });
  key(scan::kReturn);
  key(scan::kDown, 4);
  key(scan::kReturn);  // B3
  key(scan::kEsc);
  open_settings();
  EXPECT_EQ(hint.find("[ESC]戻る"), 0u);
  EXPECT_EQ(p.paper_size, 5);
  EXPECT_EQ(device_extents().plotter_width, 17333);
  EXPECT_EQ(read_file(path), old_file);
  EXPECT_EQ(screen_row(run.machine, 20), std::string(80, ' '));
  for (int row = 2; row <= 18; ++row)
    EXPECT_EQ(screen_row(run.machine, row).substr(61), std::string(19, ' '));
}

TEST_F(SettingsScreenTest, SettingsMenuReopensOnTheItemChosenLastAndOnItemOneAfterEsc) {
  std::vector<int> bars;
  auto look = [&](Machine& m) { bars.push_back(bar_row(m, 3, 6)); };
  key(scan::kDown, 2);
  key(scan::kReturn);
  key(scan::kEsc);  // out of the printer menu
  run.host.command(look);
  key(scan::kEsc);
  open_settings();
  run.host.command(look);
  key(scan::kEsc);
  open_settings();
  EXPECT_EQ(bars, (std::vector<int>{5, 3}));
}

// Row 20 as it stands while each tone sounds.
struct ToneRows : headless::ScriptHost {
  std::vector<std::string> rows;
  void tone(Machine& m, int ms) override {
    rows.push_back(screen_row(m, 20));
    ScriptHost::tone(m, ms);
  }
};

TEST_F(SettingsScreenTest, ARecordThatCannotBeWrittenIsReported) {
  ToneRows host;
  run.machine.set_host(&host);
  for (int i = 0; i < 3; ++i) host.key(scan::kDown);
  host.key(scan::kReturn, 0x0D);  // 設定終了(記録)
  const std::string unwritable = dir + "/absent/MTFSIMUL.DEF";
  settings_screen(unwritable, p.paper_size, p.char_size_setting, p.printer_family);
  run.machine.set_host(&run.host);
  EXPECT_EQ(host.tones(), std::vector<int>{1500});
  ASSERT_EQ(host.rows.size(), 1u);
  EXPECT_EQ(host.rows[0].find("設定ファイルに記録できません."), 0u);
  EXPECT_EQ(read_file(unwritable), "<missing>");
  EXPECT_EQ(screen_row(run.machine, 20), std::string(80, ' '));
}

TEST_F(SettingsScreenTest, ARecordThatCannotBeWrittenIsReportedInTheEnglishEdition) {
  EditionScope english(text::edition::english);
  ToneRows host;
  run.machine.set_host(&host);
  for (int i = 0; i < 3; ++i) host.key(scan::kDown);
  host.key(scan::kReturn, 0x0D);  // Done (save)
  settings_screen(dir + "/absent/MTFSIMUL.DEF", p.paper_size, p.char_size_setting, p.printer_family);
  run.machine.set_host(&run.host);
  EXPECT_EQ(host.tones(), std::vector<int>{1500});
  ASSERT_EQ(host.rows.size(), 1u);
  EXPECT_EQ(host.rows[0], "Settings could not be saved." + std::string(80 - 28, ' '));
}

}  // namespace
