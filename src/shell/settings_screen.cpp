#include "shell/settings_screen.h"

#include <iterator>
#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_attributes.h"
#include "device/text_screen.h"
#include "graph/graphics_layer.h"
#include "shell/paper_size.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/numeric_entry.h"

namespace shell {

using namespace device;
using namespace graph;
using namespace ui;

namespace {

constexpr int32_t kSettingsItemCount = 4;
// The settings menu's rows; the character size's row and the printer menu's end on the last box row.
constexpr int32_t kSettingsTopRow = 3;
constexpr int32_t kSettingsBottomRow = kSettingsTopRow + kSettingsItemCount - 1;
constexpr int32_t kCharSizeRow = kLastBoxRow;

[[nodiscard]] std::vector<std::string> settings_menu_items() {
  return {edition_sjis(texts::kSettingsPaper), edition_sjis(texts::kSettingsCharSize),
          edition_sjis(texts::kSettingsPrinter), edition_sjis(texts::kSettingsDone)};
}

}  // namespace

void settings_screen(std::string_view path, paper_size_code& paper_size, float& char_size_setting,
                     dot_printer_family& printer_family) {
  const std::string hint = edition_sjis(texts::kBackHint);
  clear_side_panel();
  menu_box(kSettingsTopRow, kSettingsBottomRow, kBoxDraw);
  int32_t& position = settings_menu_positions().settings_menu;
  for (;;) {
    show_message(hint, kColourWhite);
    menu_select(kSettingsTopRow, kSettingsBottomRow, kSettingsItemCount, settings_menu_items(), kColourGreen,
                kColourWhite, position);
    if (position == keys::kEsc) break;
    if (position == 1) {
      paper_size_item(paper_size);
    } else if (position == 2) {
      char_size_item(char_size_setting);
    } else if (position == 3) {
      printer_family_item(printer_family);
    } else if (position == kSettingsItemCount) {
      if (!write_settings(path, paper_size, char_size_setting, printer_family)) {
        // The user asked for a record: say that none was made (the settings stay in force).
        clear_message_row();
        show_error(edition_sjis(texts::kNotRecorded));
      }
      break;
    }
  }
  clear_side_panel();
  clear_message_row();
}

void char_size_item(float& char_size_setting) {
  show_message(edition_sjis(texts::kCancelHint), kColourWhite);
  menu_box(kCharSizeRow, kCharSizeRow, kBoxDraw);
  put_text(kCharSizeRow, kMenuColumn, edition_sjis(texts::kCharSizeField), kColourWhite, kEffectNone);
  // The label in reverse white.
  paint_attributes(kCharSizeRow, kCharSizeRow, kMenuColumn, 70, {.reverse = true}, kColourWhite);
  int32_t end_key = 0;
  do {
    enter_real(kCharSizeRow, 73, char_size_setting, "(F5.2)", end_key);
  } while (end_key == keys::kUp || end_key == keys::kDown);
  clear_message_row();
  menu_box(kCharSizeRow, kCharSizeRow, kBoxErase);
}

namespace {

// The printer menu in menu order: item k chooses the k-th family.
struct family_item {
  const text::edition_text* text;  // 17 cells
  dot_printer_family family;
};
constexpr family_item kFamilyItems[] = {
    {&texts::kNecPrFamily, kNecPrFamily},
    {&texts::kEscPFamily, kEscPFamily},
};
constexpr int32_t kFamilyCount = std::size(kFamilyItems);
constexpr int32_t kFamilyTopRow = kLastBoxRow - kFamilyCount + 1;

}  // namespace

void printer_family_item(dot_printer_family& printer_family) {
  std::vector<std::string> items;
  for (const family_item& item : kFamilyItems) items.push_back(edition_sjis(*item.text));
  menu_box(kFamilyTopRow, kLastBoxRow, kBoxDraw);
  // The menu opens on the item chosen last, not on the family in force.
  int32_t& position = settings_menu_positions().printer_menu;
  do {
    menu_select(kFamilyTopRow, kLastBoxRow, kFamilyCount, items, kColourGreen, kColourWhite, position);
  } while (position == keys::kHelp);
  if (position >= 1 && position <= kFamilyCount) printer_family = kFamilyItems[position - 1].family;
  set_copy_printer(printer_family);
  menu_box(kFamilyTopRow, kLastBoxRow, kBoxErase);
}

}  // namespace shell
