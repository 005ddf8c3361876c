#include <string>

#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "shell/settings_screen.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/numeric_entry.h"

namespace shell {

using namespace device;
using namespace ui;

void char_size_item(float& char_size_setting) {
  static const std::string kHint = to_sjis("[ESC]設定中止");
  static const std::string kField = to_sjis("文字ｻｲｽﾞ [     ]");
  show_message(kHint, kColourWhite);
  menu_box(17, 17, kBoxDraw);
  put_text(17, kMenuColumn, kField, kColourWhite, kEffectNone);
  paint_attributes(17, 17, kMenuColumn, 70, 0, 1, 0, 0, kColourWhite);  // the label in reverse white
  int32_t end_key = 0;
  do {
    enter_real(17, 73, char_size_setting, "(F5.2)", end_key);
  } while (end_key == keys::kUp || end_key == keys::kDown);
  clear_message_row();
  menu_box(17, 17, kBoxErase);
}

}  // namespace shell
