#include <string>

#include "device/graphics_screen.h"
#include "device/screen_geometry.h"
#include "device/text_screen.h"
#include "graph/graphics_state.h"
#include "ui/menu.h"
#include "ui/ui_records.h"

namespace ui {

using namespace device;
using namespace graph;

namespace {
constexpr int kBoxLeft = 489;
constexpr int kBoxRight = 636;
constexpr int kTitleBandDots = 21;

// Kept from call to call: an erase draws nothing, so it keeps whatever the last box used.
int32_t box_colour = 0;
}  // namespace

namespace ui::detail {
void reset_menu_box_state() {
  box_colour = 0;
}
}  // namespace ui::detail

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
  if (mode == kBoxDraw || mode == kBoxDrawTitled) box_colour = 15;
  // Two dots outside the text rows, y counted upwards.
  const int32_t y_top = 401 - 20 * (top_row - 1);
  const int32_t y_bottom = 398 - 20 * bottom_row;

  set_draw_colour(box_colour);
  set_line_style(kSolidLineStyle);
  int pen_x = 0, pen_y = 0;
  get_pixel_position(pen_x, pen_y);
  set_clip_window(kBoxLeft, kBoxRight, 379, 39);

  int win_top = 0, win_bottom = 0, win_left = 0, win_right = 0;
  get_text_window(win_top, win_bottom, win_left, win_right);
  set_text_window(top_row, bottom_row, kPanelColumn, kPanelLastColumn);

  const int32_t page = graphics_state.page_flag == 1 ? 1 : 2;
  draw_box_on_page(1, page, mode, kBoxLeft, kBoxRight, y_top, y_bottom);
  draw_box_on_page(2, page, mode, kBoxLeft, kBoxRight, y_top, y_bottom);
  set_graphics_page(page, page);

  if (mode == kBoxErase) {
    static const std::string kBlanks(kPanelLastColumn - kPanelColumn + 1, ' ');
    for (int32_t row = top_row; row <= bottom_row; ++row)
      put_text(row, kPanelColumn, kBlanks, kColourWhite, kEffectNone);
  }

  // The graph's clipping comes back, in screen dots (the graph area starts 39 dots up).
  if (graphics_state.clipping == kClippedToFrame) {
    const auto& r = device_rects.clip_rect;
    set_clip_window(r[0] + 1, r[1] + 1, r[2] + 39, r[3] + 39);
  } else {
    set_clip_window(1, device_extents.screen_width + 1, 39, device_extents.screen_height + 39);
  }
  set_draw_colour(pen_state.screen_colour);
  set_line_style(pen_state.screen_line_style);
  move_pixel(pen_x, pen_y);
  set_text_window(win_top, win_bottom, win_left, win_right);
}

}  // namespace ui
