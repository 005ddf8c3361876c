#include "ui/menu.h"

#include <algorithm>
#include <string>

#include "device/graph_area_geometry.h"
#include "device/graphics_screen.h"
#include "device/hard_copy.h"
#include "device/keyboard.h"
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "ui/key_values.h"
#include "ui/ui_state.h"

namespace ui {

using namespace device;
using namespace graph;

namespace {
constexpr size_t kItemWidth = 17;

void paint_row(int row, attribute_flags flags, int colour) {
  paint_attributes(row, row, kMenuColumn, kPanelLastColumn, flags, colour);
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
  if (selection == keys::kHelp) selection = help_section();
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
    paint_row(row, {.reverse = true}, highlight_colour);
    read_key(kind, shift, key);
    if (kind != keys::kKindSpecial || shift != keys::kShiftNone) {
      flush_keys();
      continue;
    }
    if (key == keys::kEsc || key == keys::kReturn || key == keys::kHelp) break;
    if (key == keys::kUp) {
      paint_row(row, {}, normal_colour);
      if (--row < top_row) row = bottom_row;
    } else if (key == keys::kDown) {
      paint_row(row, {}, normal_colour);
      if (++row > bottom_row) row = top_row;
    } else if (key == keys::kCopy) {
      hard_copy();
    }
    flush_keys();
  }

  selection = row - top_row + 1;
  if (key == keys::kHelp) {
    help_section() = selection;
    selection = keys::kHelp;
  } else if (key == keys::kEsc) {
    paint_row(row, {}, normal_colour);
    selection = keys::kEsc;
  } else {
    paint_row(row, {.blink = true}, normal_colour);  // the chosen item blinks while its action runs
  }
  set_text_colour(saved_colour, saved_effects);
  set_text_window(win_top, win_bottom, win_left, win_right);
}

namespace {
constexpr int kBoxLeft = kPanelLeftX;
constexpr int kBoxRight = kPanelRightX;
constexpr int kTitleBandDots = 21;
}  // namespace

void draw_box_on_page(int32_t draw_page, int32_t display_page, int32_t mode, int32_t x_left, int32_t x_right,
                      int32_t y_top, int32_t y_bottom) {
  set_graphics_page(draw_page, display_page);
  if (mode == kBoxErase) {
    set_clip_window(x_left, x_right, y_top, y_bottom);
    clear_clip_window();
    return;
  }
  draw_rectangle(x_left, x_right, y_top, y_bottom);
  if (mode < 0) {  // kBoxDrawTitled
    move_pixel(x_left, y_top - kTitleBandDots);
    line_to_pixel(x_right, y_top - kTitleBandDots);
  }
}

void menu_box(int32_t top_row, int32_t bottom_row, int32_t mode) {
  ensure_graphics();
  // Kept from call to call (ui::state): an erase draws nothing, so it keeps whatever the last box used.
  int32_t& box_colour = ui_state().box_colour;
  if (mode == kBoxDraw || mode == kBoxDrawTitled) box_colour = kDrawWhite;
  // Two dots outside the text rows, y counted upwards.
  const int32_t y_top = 401 - 20 * (top_row - 1);
  const int32_t y_bottom = 398 - 20 * bottom_row;

  set_draw_colour(box_colour);
  set_line_style(kSolidLineStyle);
  int pen_x = 0, pen_y = 0;
  get_pixel_position(pen_x, pen_y);
  set_clip_window(kBoxLeft, kBoxRight, kGraphTopY, kGraphBottomY);

  int win_top = 0, win_bottom = 0, win_left = 0, win_right = 0;
  get_text_window(win_top, win_bottom, win_left, win_right);
  set_text_window(top_row, bottom_row, kPanelColumn, kPanelLastColumn);

  const int32_t page = graphics_state().page_flag == 1 ? 1 : 2;
  draw_box_on_page(1, page, mode, kBoxLeft, kBoxRight, y_top, y_bottom);
  draw_box_on_page(2, page, mode, kBoxLeft, kBoxRight, y_top, y_bottom);
  set_graphics_page(page, page);

  if (mode == kBoxErase) {
    const std::string blanks(kPanelLastColumn - kPanelColumn + 1, ' ');
    for (int32_t row = top_row; row <= bottom_row; ++row)
      put_text(row, kPanelColumn, blanks, kColourWhite, kEffectNone);
  }

  // The graph's clipping comes back, in screen dots.
  if (graphics_state().clipping == kClippedToFrame) {
    const auto& r = device_rects().clip_rect;
    set_clip_window(r[0] + kGraphLeftX, r[1] + kGraphLeftX, r[2] + kGraphBottomY, r[3] + kGraphBottomY);
  } else {
    set_clip_window(kGraphLeftX, device_extents().screen_width + kGraphLeftX, kGraphBottomY,
                    device_extents().screen_height + kGraphBottomY);
  }
  set_draw_colour(pen_state().screen_colour);
  set_line_style(pen_state().screen_line_style);
  move_pixel(pen_x, pen_y);
  set_text_window(win_top, win_bottom, win_left, win_right);
}

void clear_message_row() {
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  set_text_window(kMessageRow, kMessageRow, kMessageColumn, kScreenColumns);
  console_control(kClearWindow);
  set_text_window(top, bottom, left, right);
}

namespace {

// At most max_bytes of text without trailing blanks, never ending on half a double-byte character.
[[nodiscard]] std::string_view field_text(std::string_view text, int max_bytes) {
  const int n = std::min(text_length(text), max_bytes);
  int cut = 0;
  for (int i = 0; i < n;) {
    const int size = is_lead_byte(static_cast<uint8_t>(text[i])) ? 2 : 1;
    if (i + size > n) break;
    i += size;
    cut = i;
  }
  return text.substr(0, cut);
}

void show_top_field(int field_column, int text_column, int blanks, int max_bytes, std::string_view text,
                    int32_t colour, int32_t effect) {
  ensure_graphics();
  put_text(kTitleRow, field_column, std::string(blanks, ' '), colour, effect);
  put_text(kTitleRow, text_column, field_text(text, max_bytes), colour, effect);
}

}  // namespace

void show_program_name(std::string_view text, int32_t colour, int32_t effect) {
  show_top_field(2, 3, 14, 13, text, colour, effect);
}

void show_screen_title(std::string_view text, int32_t colour, int32_t effect) {
  show_top_field(kMenuColumn, kMenuColumn, 17, 17, text, colour, effect);
}

}  // namespace ui
