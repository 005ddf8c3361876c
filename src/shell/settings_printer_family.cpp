#include <iterator>
#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "device/sjis.h"
#include "device/text_attributes.h"
#include "shell/settings_records.h"
#include "shell/settings_screen.h"
#include "ui/key_values.h"
#include "ui/menu.h"

namespace shell {

using namespace device;
using namespace ui;

namespace {

// The printer menu in menu order: item k chooses the k-th family.
struct family_item {
  const char* text;  // 17 characters
  dot_printer_family family;
};
constexpr family_item kFamilyItems[] = {
    {" ＮＥＣ ＰＲ系   ", kNecPrFamily},
    {" エプソンESC/P系 ", kEscPFamily},
};
constexpr int32_t kFamilyCount = std::size(kFamilyItems);

}  // namespace

void printer_family_item(dot_printer_family& printer_family) {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> texts;
    for (const family_item& item : kFamilyItems) texts.push_back(to_sjis(item.text));
    return texts;
  }();
  menu_box(16, 17, kBoxDraw);
  // The menu opens on the item chosen last, not on the family in force.
  int32_t& position = settings_menu_positions.printer_menu;
  do {
    menu_select(16, 17, kFamilyCount, items, kColourGreen, kColourWhite, position);
  } while (position == keys::kHelp);
  if (position >= 1 && position <= kFamilyCount) printer_family = kFamilyItems[position - 1].family;
  set_copy_printer(printer_family);
  menu_box(16, 17, kBoxErase);
}

}  // namespace shell
