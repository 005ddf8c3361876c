#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "device/sjis.h"
#include "device/text_attributes.h"
#include "shell/settings_records.h"
#include "shell/settings_screen.h"
#include "ui/key_values.h"
#include "ui/menu.h"

void printer_family_item(int32_t& printer_family) {
  static const std::vector<std::string> items = {to_sjis(" ＮＥＣ ＰＲ系   "), to_sjis(" エプソンESC/P系 ")};
  menu_box(16, 17, kBoxDraw);
  // The menu opens on the item chosen last, not on the family in force.
  int32_t& position = settings_menu_positions.printer_menu;
  do {
    menu_select(16, 17, 2, items, kColourGreen, kColourWhite, position);
  } while (position == keys::kHelp);
  if (position == 1) printer_family = 0;
  if (position == 2) printer_family = 1;
  set_copy_printer(printer_family);
  menu_box(16, 17, kBoxErase);
}
