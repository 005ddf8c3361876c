#include <algorithm>

#include "device/hard_copy.h"
#include "device/keyboard.h"
#include "device/screen_geometry.h"
#include "device/text_screen.h"
#include "graph/graphics_state.h"
#include "ui/help_section.h"
#include "ui/key_values.h"
#include "ui/menu.h"

namespace ui {

using namespace device;
using namespace graph;

namespace {
constexpr size_t kItemWidth = 17;

void paint_row(int row, int reverse, int blink, int colour) {
  paint_attributes(row, row, kMenuColumn, kPanelLastColumn, 0, reverse, blink, 0, colour);
}
}  // namespace

void menu_select(int32_t top_row, int32_t bottom_row, int32_t count, const std::vector<std::string>& items,
                 int32_t normal_colour, int32_t highlight_colour, int32_t& selection) {
  ensure_graphics();
  show_cursor(kCursorHidden);
  set_output_device(kTextToScreen);
  int win_top = 0, win_bottom = 0, win_left = 0, win_right = 0;
  get_text_window(win_top, win_bottom, win_left, win_right);
  int saved_colour = 0, saved_effects = 0;
  get_text_colour(saved_colour, saved_effects);
  set_text_window(top_row, bottom_row + 1, kMenuColumn, kPanelLastColumn);

  // A caller's count beyond its item array would read past it.
  count = std::min<int32_t>(count, static_cast<int32_t>(items.size()));
  if (selection == keys::kHelp) selection = help_section;
  if (selection < 1 || selection > count) selection = 1;

  set_text_colour(normal_colour, kEffectNone);
  for (int32_t i = 1; i <= count; ++i) {
    const std::string& item = items[i - 1];
    set_cursor(top_row + i - 1, kMenuColumn);
    write_text(std::string_view(item).substr(0, std::min(item.size(), kItemWidth)), kLineEndStay);
  }

  int32_t row = top_row + selection - 1;
  int32_t kind = 0, shift = 0, key = 0;
  for (;;) {
    paint_row(row, 1, 0, highlight_colour);
    read_key(kind, shift, key);
    if (kind != keys::kKindSpecial || shift != keys::kShiftNone) {
      flush_keys();
      continue;
    }
    if (key == keys::kEsc || key == keys::kReturn || key == keys::kHelp) break;
    if (key == keys::kUp) {
      paint_row(row, 0, 0, normal_colour);
      if (--row < top_row) row = bottom_row;
    } else if (key == keys::kDown) {
      paint_row(row, 0, 0, normal_colour);
      if (++row > bottom_row) row = top_row;
    } else if (key == keys::kCopy) {
      hard_copy();
    }
    flush_keys();
  }

  selection = row - top_row + 1;
  if (key == keys::kHelp) {
    help_section = selection;
    selection = keys::kHelp;
  } else if (key == keys::kEsc) {
    paint_row(row, 0, 0, normal_colour);
    selection = keys::kEsc;
  } else {
    paint_row(row, 0, 1, normal_colour);  // the chosen item blinks while its action runs
  }
  set_text_colour(saved_colour, saved_effects);
  set_text_window(win_top, win_bottom, win_left, win_right);
}

}  // namespace ui
