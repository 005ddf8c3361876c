#include <cstdlib>

#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "screens/computation_screens.h"
#include "screens/screen_messages.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/numeric_entry.h"

namespace screens {

using namespace device;
using namespace ui;

int32_t term_count_entry(int32_t& n) {
  static const std::string kLabel = to_sjis("換算式の項数 [  ]");
  static const std::string kTooLarge = to_sjis("数値が大きすぎます(最大25)．");
  show_escape_hint();
  menu_box(15, 15, kBoxDraw);
  put_text(15, kMenuColumn, kLabel, kColourWhite, kEffectNone);
  int32_t key = 0;
  for (;;) {
    const int32_t old_n = n;
    enter_integer(15, 77, n, "(I2)", key);
    if (key == keys::kEsc) break;
    // The multiplier table has 25 entries. A refused count is not kept, so that neither a later
    // ESC nor the plotter's redraw labels the graph with it.
    if (n > core::kColtmanTableSize || n < -core::kColtmanTableSize) {
      n = old_n;
      show_number(15, 77, "(I2)", n, kColourWhite, kEffectNone);
      show_error(kTooLarge);
      continue;
    }
    n = std::abs(n);
    break;
  }
  clear_message_row();
  return key;
}

}  // namespace screens
