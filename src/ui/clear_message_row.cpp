#include "device/screen_geometry.h"
#include "device/text_screen.h"
#include "ui/menu.h"

namespace ui {

using namespace device;

void clear_message_row() {
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  set_text_window(kMessageRow, kMessageRow, kMessageColumn, kScreenColumns);
  console_control(kClearWindow);
  set_text_window(top, bottom, left, right);
}

}  // namespace ui
