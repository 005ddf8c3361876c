#include "shell/settings_screen.h"

#include <string>
#include <vector>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "device/timer.h"
#include "graph/graphics_layer.h"
#include "shell/paper_size.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"

namespace shell {

using namespace device;
using namespace graph;
using namespace ui;

namespace {

constexpr int32_t kSettingsItemCount = 4;

const std::vector<std::string>& settings_menu_items() {
  static const std::vector<std::string> items = {to_sjis(" 用紙ｻｲｽﾞ        "), to_sjis(" 文字ｻｲｽﾞ        "),
                                                 to_sjis(" ﾌﾟﾘﾝﾀ機種指定   "), to_sjis(" 設定終了(記録)  ")};
  return items;
}

}  // namespace

void settings_screen(std::string_view path, paper_size_code& paper_size, float& char_size_setting,
                     dot_printer_family& printer_family) {
  static const std::string kHint = to_sjis("[ESC]戻る");
  clear_side_panel();
  menu_box(3, 6, kBoxDraw);
  int32_t& position = settings_menu_positions.settings_menu;
  for (;;) {
    show_message(kHint, kColourWhite);
    menu_select(3, 6, kSettingsItemCount, settings_menu_items(), kColourGreen, kColourWhite, position);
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
        static const std::string kNotRecorded = to_sjis("設定ファイルに記録できません.");
        clear_message_row();
        show_message(kNotRecorded, kColourRed, kErrorToneMs);
      }
      break;
    }
  }
  clear_side_panel();
  clear_message_row();
}

}  // namespace shell
