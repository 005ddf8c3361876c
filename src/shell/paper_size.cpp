#include "shell/paper_size.h"

#include <array>
#include <string>
#include <vector>

#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"

namespace shell {

using namespace device;
using namespace graph;
using namespace ui;

namespace {

constexpr int32_t kA4Width = 10000;
constexpr int32_t kA4Height = 7200;
// The paper box: its title row, then one row a paper down to the last box row.
constexpr int32_t kPaperTitleRow = 12;
constexpr int32_t kFirstPaperRow = kPaperTitleRow + 1;
static_assert(kFirstPaperRow + kPaperSizeCount - 1 == kLastBoxRow);
// The paper menu in menu order (position k is paper code k), with the single-precision factor of
// each paper on A4 (side ratios of the series).
struct paper_row {
  paper_size_code paper;
  const text::edition_text* text;  // 17 cells
  float scale;
};
constexpr std::array<paper_row, kPaperSizeCount> kPapers{{
    {kPaperA4, &texts::kPaperA4, 1.0f},
    {kPaperA3, &texts::kPaperA3, 1.414214f},
    {kPaperB5, &texts::kPaperB5, 0.866667f},
    {kPaperB4, &texts::kPaperB4, 1.22381f},
    {kPaperB3, &texts::kPaperB3, 1.733333f},
}};

[[nodiscard]] constexpr bool positions_are_codes() {
  for (int32_t k = 0; k < kPaperSizeCount; ++k)
    if (kPapers[k].paper != k + 1) return false;
  return true;
}
static_assert(positions_are_codes());

[[nodiscard]] std::vector<std::string> paper_menu_items() {
  std::vector<std::string> items;
  for (const paper_row& row : kPapers) items.push_back(edition_sjis(*row.text));
  return items;
}

}  // namespace

float paper_scale(paper_size_code paper_size) {
  if (!is_paper_size(paper_size)) return 1.0f;
  return kPapers[paper_size - kPaperA4].scale;
}

void set_plotter_area(paper_size_code paper_size) {
  if (!is_paper_size(paper_size)) return;
  const float scale = paper_scale(paper_size);
  device_extents().plotter_width = nint(static_cast<float>(kA4Width) * scale);
  device_extents().plotter_height = nint(static_cast<float>(kA4Height) * scale);
}

void paper_size_item(paper_size_code& paper_size) {
  show_message(edition_sjis(texts::kCancelHint), kColourWhite);
  int32_t chosen = paper_size;
  paper_size_screen(chosen);
  if (chosen != keys::kEsc) paper_size = static_cast<paper_size_code>(chosen);
  clear_message_row();
}

void paper_size_screen(int32_t& paper_size) {
  ensure_graphics();
  int32_t& position = settings_menu_positions().paper_menu;
  if (is_paper_size(paper_size)) position = paper_size;
  menu_box(kPaperTitleRow, kLastBoxRow, kBoxErase);
  menu_box(kPaperTitleRow, kLastBoxRow, kBoxDrawTitled);
  put_text(kPaperTitleRow, kMenuColumn, edition_sjis(texts::kPaperTitle), kColourWhite, kEffectNone);
  do {
    menu_select(kFirstPaperRow, kLastBoxRow, kPaperSizeCount, paper_menu_items(), kColourGreen, kColourWhite,
                position);
  } while (position == keys::kHelp);
  if (position == keys::kEsc) {
    paper_size = keys::kEsc;
  } else {
    paper_size = position;
    set_plotter_area(static_cast<paper_size_code>(paper_size));
  }
  menu_box(kPaperTitleRow, kLastBoxRow, kBoxErase);
}

}  // namespace shell
