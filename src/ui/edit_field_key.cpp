#include <algorithm>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "ui/field_editor.h"
#include "ui/field_text.h"
#include "ui/key_values.h"

namespace ui {

using namespace device;

void edit_field_key(int32_t key, std::string& text, int32_t& length, int32_t& insert, int32_t& changed,
                    int32_t& position) {
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  int row = 0, column = 0;
  get_cursor(row, column);
  int32_t p = column - left + 1;
  const int32_t last_position = right - left + 1;

  auto remove_at_cursor = [&]() {
    if (p > length) return;
    const int32_t size = field_char_size(text, p);
    text.erase(static_cast<size_t>(p - 1), static_cast<size_t>(size));
    text.append(static_cast<size_t>(size), ' ');
    length -= size;
    changed = 1;
  };

  switch (key) {
    case keys::kBackspace:
      if (p > 1) {
        p = field_char_start(text, p - 1);
        remove_at_cursor();
      }
      break;
    case keys::kDel:
      remove_at_cursor();
      break;
    case keys::kIns:
      insert = insert == 0 ? 1 : 0;
      break;
    case keys::kLeft:
      if (p > 1) p = field_char_start(text, p - 1);
      break;
    case keys::kRight:
      if (p <= length) p = std::min(p + field_char_size(text, p), last_position);
      break;
    case keys::kHomeClr:
      std::fill_n(text.begin(), std::min<size_t>(std::max(length, 0), text.size()), ' ');
      length = 0;
      p = 1;
      break;
    default:
      break;
  }
  set_cursor(row, left + p - 1);
  position = p;
}

}  // namespace ui
