#include "shell/paper_size.h"

#include <array>
#include <string>
#include <vector>

#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "shell/settings_records.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"

namespace {

constexpr int32_t kA4Width = 10000;
constexpr int32_t kA4Height = 7200;
// Single-precision factors of A3, B5, B4 and B3 on A4 (side ratios of the series).
constexpr std::array<float, kPaperSizeCount> kPaperScales{1.0f, 1.414214f, 0.866667f, 1.22381f, 1.733333f};

const std::vector<std::string>& paper_menu_items() {
  static const std::vector<std::string> items = {to_sjis(" A4版用紙        "), to_sjis(" A3版用紙        "),
                                                 to_sjis(" B5版用紙        "), to_sjis(" B4版用紙        "),
                                                 to_sjis(" B3版用紙        ")};
  return items;
}

}  // namespace

float paper_scale(int32_t paper_size) {
  if (paper_size < 1 || paper_size > kPaperSizeCount) return 1.0f;
  return kPaperScales[paper_size - 1];
}

void set_plotter_area(int32_t paper_size) {
  if (paper_size < 1 || paper_size > kPaperSizeCount) return;
  const float scale = paper_scale(paper_size);
  device_extents.plotter_width = nint(static_cast<float>(kA4Width) * scale);
  device_extents.plotter_height = nint(static_cast<float>(kA4Height) * scale);
}

void paper_size_item(int32_t& paper_size) {
  static const std::string kHint = to_sjis("[ESC]設定中止");
  show_message(kHint, kColourWhite);
  const int32_t previous = paper_size;
  paper_size_screen(paper_size);
  if (paper_size == keys::kEsc) paper_size = previous;
  clear_message_row();
}

void paper_size_screen(int32_t& paper_size) {
  static const std::string kTitle = to_sjis(" 用紙ｻｲｽﾞ設定  ");
  ensure_graphics();
  int32_t& position = settings_menu_positions.paper_menu;
  if (paper_size >= 1 && paper_size <= kPaperSizeCount) position = paper_size;
  menu_box(12, 17, kBoxErase);
  menu_box(12, 17, kBoxDrawTitled);
  put_text(12, kMenuColumn, kTitle, kColourWhite, kEffectNone);
  do {
    menu_select(13, 17, kPaperSizeCount, paper_menu_items(), kColourGreen, kColourWhite, position);
  } while (position == keys::kHelp);
  if (position == keys::kEsc) {
    paper_size = keys::kEsc;
  } else {
    paper_size = position;
    set_plotter_area(paper_size);
  }
  menu_box(12, 17, kBoxErase);
}
