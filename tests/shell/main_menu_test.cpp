// The main menu's table: the item texts byte for byte, the description sections and what each
// computation row runs.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "device/sjis.h"
#include "shell/description_viewer.h"
#include "support/layers.h"

namespace {

// Pins down the constant tables behind the main menu, which are tied together only by position.
// Item k must show text k, own section k of the description file and, for the first three items,
// match row k of the computation table. Inserting or reordering a row in one table therefore means
// changing the others in step.
TEST(MainMenu, ItemsAreTheSevenTextsOfSeventeenCharactersInMenuOrder) {
  const std::vector<std::string> expected = {"伝達関数(MTF)設定", "矩形波ﾚｽﾎﾟﾝｽ     ", "ｺﾙﾄﾏﾝの換算計算  ",
                                             "外部ﾌﾟﾛｯﾀ出力    ", "各種設定         ", "ﾌﾟﾛｸﾞﾗﾑ説明(ｺﾒﾝﾄ)",
                                             "ﾌﾟﾛｸﾞﾗﾑ終了      "};
  ASSERT_EQ(kMainMenuCount, 7);
  for (int k = 0; k < kMainMenuCount; ++k) {
    EXPECT_EQ(std::string(kMainMenu[k].text.ja), expected[k]) << k + 1;
    // The first item has six Kanji at two bytes and five half-width characters, 12 + 5 = 17; the
    // shorter texts reach 17 with trailing blanks.
    EXPECT_EQ(to_sjis(kMainMenu[k].text.ja).size(), 17u) << k + 1;  // half-width one byte, Kanji two
  }
  EXPECT_EQ(kMainMenu[3].action, menu_action::plotter_output);
  EXPECT_EQ(kMainMenu[4].action, menu_action::settings);
  EXPECT_EQ(kMainMenu[5].action, menu_action::help_hint);
  EXPECT_EQ(kMainMenu[6].action, menu_action::exit);
}

TEST(MainMenu, ItemKOwnsSectionKOfTheDescriptionFile) {
  const std::array<int32_t, 7> spans{33, 9, 12, 8, 35, 18, 7};
  // The loop uses one index for both tables, so their lengths must agree before it starts.
  ASSERT_EQ(kHelpSectionCount, kMainMenuCount);
  for (int k = 0; k < kMainMenuCount; ++k) {
    EXPECT_EQ(kMainMenu[k].help_span, spans[k]) << k + 1;
    // The spans are held both in the menu items and in the viewer's table, and a change to one has
    // to be made in the other.
    EXPECT_EQ(kHelpSectionSpans[k], spans[k]) << k + 1;
  }
}

TEST(MainMenu, ComputationRowsRunTheirScreenOverTheirRange) {
  struct Row {
    curve_kind kind;
    double freq_high;
    computation_screen run;  // nullptr: the square wave's wrapper
    bool kept_on_escape;
  };
  const Row rows[] = {{curve_kind::model, 20.0, model_screen, false},
                      {curve_kind::square_wave, 20.0, nullptr, true},
                      {curve_kind::coltman, 5.0, coltman_screen, false}};
  ASSERT_EQ(kComputationKinds.size(), std::size(rows));
  for (size_t k = 0; k < std::size(rows); ++k) {
    const main_menu_item& item = kMainMenu[k];
    EXPECT_EQ(item.action, menu_action::computation) << k + 1;
    EXPECT_EQ(item.kind, rows[k].kind) << k + 1;
    const computation_kind* row = find_computation(rows[k].kind);
    ASSERT_NE(row, nullptr) << k + 1;
    // Comparing addresses shows that the lookup returns the table's own entry, and that the table
    // is in menu order.
    EXPECT_EQ(row, &kComputationKinds[k]);
    EXPECT_EQ(row->freq_high, rows[k].freq_high) << k + 1;
    EXPECT_EQ(row->kept_on_escape, rows[k].kept_on_escape) << k + 1;
    if (rows[k].run != nullptr) {
      EXPECT_EQ(row->run, rows[k].run) << k + 1;
    }
    // For the square wave this is the sole check on the function, since its row above holds
    // nullptr.
    EXPECT_NE(row->run, nullptr) << k + 1;
  }
  // A kind without a row gives a null pointer, so callers must test the result before using it.
  EXPECT_EQ(find_computation(curve_kind::none), nullptr);
  EXPECT_EQ(static_cast<int>(curve_kind::none), 0);
  EXPECT_EQ(static_cast<int>(curve_kind::model), 1);
  EXPECT_EQ(static_cast<int>(curve_kind::square_wave), 2);
  EXPECT_EQ(static_cast<int>(curve_kind::coltman), 3);
}

}  // namespace
