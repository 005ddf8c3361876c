// Every text of the screens in both editions (the text tables of device, ui, screens and shell,
// the main menu): the Japanese edition byte for byte the original's, and no English text beyond
// the cells of its Japanese one, counted as the machine counts them (a Shift-JIS byte of a
// single-byte character one cell, a double-byte character two).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/device_texts.h"
#include "device/sjis.h"
#include "screens/screen_texts.h"
#include "shell/main_menu.h"
#include "shell/shell_texts.h"
#include "support/edition_scope.h"
#include "ui/ui_texts.h"

namespace {

std::vector<const text::edition_text*> every_text() {
  std::vector<const text::edition_text*> all;
  for (const auto* t : device::texts::kAll) all.push_back(t);
  for (const auto* t : ui::texts::kAll) all.push_back(t);
  for (const auto* t : screens::texts::kAll) all.push_back(t);
  for (const auto* t : shell::texts::kAll) all.push_back(t);
  for (const shell::main_menu_item& item : shell::kMainMenu) all.push_back(&item.text);
  return all;
}

// Cells of a Shift-JIS text on the machine's screen.
int machine_cells(const std::string& sjis) {
  int cells = 0;
  for (size_t i = 0; i < sjis.size();) {
    const bool double_byte = device::is_lead_byte(static_cast<uint8_t>(sjis[i]));
    cells += double_byte ? 2 : 1;
    i += double_byte ? 2 : 1;
  }
  return cells;
}

// The columns (from 0) of every "[" that opens an input field: "[", blanks only, "]".
std::vector<int> field_columns(const std::string& sjis) {
  std::vector<int> columns;
  int cell = 0;
  for (size_t i = 0; i < sjis.size(); ++i, ++cell) {
    if (device::is_lead_byte(static_cast<uint8_t>(sjis[i]))) {
      ++i;
      ++cell;
      continue;
    }
    if (sjis[i] != '[') continue;
    const size_t close = sjis.find(']', i);
    if (close != std::string::npos && close > i + 1 && sjis.find_first_not_of(' ', i + 1) == close)
      columns.push_back(cell);
  }
  return columns;
}

// The one English text that takes more cells than its Japanese one: the square-wave screen's
// "計算中" has nothing after it on row 20, which the menu clears afterwards, so "Computing" takes the
// room of the other screens' "計算中    " (screens::texts::kComputing).
int wider_by(const text::edition_text* t) {
  if (t != &screens::texts::kSquareWaveComputing) return 0;
  return machine_cells(device::to_sjis(screens::texts::kComputing.ja)) -
         machine_cells(device::to_sjis(t->ja));
}

TEST(EditionTexts, CellsCountAsTheMachineCounts) {
  struct Case {
    const char* utf8;
    int cells;
  } cases[] = {{"", 0}, {"abc", 3}, {"ｺﾙﾄﾏﾝ", 5}, {"計算中", 6}, {"(最小0)．", 9}, {"ﾌﾟﾘﾝﾀ機種", 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(machine_cells(device::to_sjis(c.utf8)), c.cells) << c.utf8;
    EXPECT_EQ(text::text_cells(c.utf8), c.cells) << c.utf8;
  }
}

TEST(EditionTexts, NoEnglishTextOverrunsTheCellsOfItsJapaneseOne) {
  const std::vector<const text::edition_text*> all = every_text();
  ASSERT_GE(all.size(), 60u);
  for (const text::edition_text* t : all) {
    SCOPED_TRACE(std::string(t->ja) + " / " + std::string(t->en));
    const std::string ja = device::to_sjis(t->ja), en = device::to_sjis(t->en);
    EXPECT_EQ(text::text_cells(t->ja), machine_cells(ja));
    EXPECT_LE(machine_cells(en), machine_cells(ja) + wider_by(t));
    EXPECT_FALSE(t->en.empty());
    // English: printable ASCII, so one byte a cell; no backslash or tilde (a yen sign and an
    // overline in the machine's font).
    for (char c : t->en) EXPECT_TRUE(c >= 0x20 && c < 0x7F && c != '\\' && c != '~') << static_cast<int>(c);
    // Shown, the English text covers exactly the cells of the Japanese one, and an input field
    // ("[  ]") stays where it was.
    const std::string shown = device::to_sjis(text::in_edition(*t, text::edition::english));
    EXPECT_EQ(machine_cells(shown), std::max(machine_cells(ja), machine_cells(en)));
    EXPECT_EQ(field_columns(shown), field_columns(ja));
    EXPECT_EQ(text::in_edition(*t, text::edition::japanese), std::string(t->ja));
  }
}

TEST(EditionTexts, MenuItemsFillTheirSeventeenCellsInBothEditions) {
  for (const shell::main_menu_item& item : shell::kMainMenu) {
    for (text::edition e : {text::edition::japanese, text::edition::english}) {
      EditionScope scope(e);
      EXPECT_EQ(device::edition_sjis(item.text).size(), 17u) << item.text.ja;
    }
  }
}

TEST(EditionTexts, TheEditionIsChosenByName) {
  EXPECT_EQ(text::edition_by_name("ja"), text::edition::japanese);
  EXPECT_EQ(text::edition_by_name("en"), text::edition::english);
  for (const char* name : {"", "EN", "english", "jp", "en "})
    EXPECT_FALSE(text::edition_by_name(name)) << name;
  EXPECT_EQ(text::current_edition(), text::edition::japanese);  // until a program's start chooses
  {
    EditionScope english(text::edition::english);
    EXPECT_EQ(device::edition_sjis(screens::texts::kEscapeHint), "[ESC]Back");
    EXPECT_EQ(device::edition_sjis(screens::texts::kComputing), "Computing ");
  }
  EXPECT_EQ(device::edition_sjis(screens::texts::kEscapeHint), device::to_sjis("[ESC]戻る"));
}

}  // namespace
