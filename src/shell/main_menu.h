// The main menu, item by item: the computation screens' rows (kComputationKinds, in their order)
// and then the program's own items. Item k of the menu owns section k of the description file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "screens/computation_kinds.h"
#include "text/edition.h"

namespace shell {

enum class menu_action {
  computation,     // the screen of the item's curve kind
  plotter_output,  // the graph of the last computation once more
  settings,        // the settings screen
  help_hint,       // "[HELP]キーを押して下さい." and a tone
  exit,            // the exit confirmation; always the last item
};

struct main_menu_item {
  // Both editions: the Japanese exactly 17 cells (half-width one, Kanji two), the English at
  // most that (text/edition.h), UTF-8 here.
  text::edition_text text;
  int32_t help_span;  // records of the item's section of MTFSIMUL.HLP, the last one not shown
  menu_action action;
  screens::curve_kind kind = screens::curve_kind::none;  // menu_action::computation only
};

inline constexpr std::array<main_menu_item, 4> kProgramMenuItems{{
    {{"外部ﾌﾟﾛｯﾀ出力    ", "Plotter output"}, 8, menu_action::plotter_output},
    {{"各種設定         ", "Settings"}, 35, menu_action::settings},
    {{"ﾌﾟﾛｸﾞﾗﾑ説明(ｺﾒﾝﾄ)", "Description"}, 18, menu_action::help_hint},
    {{"ﾌﾟﾛｸﾞﾗﾑ終了      ", "Exit"}, 7, menu_action::exit},
}};

inline constexpr int32_t kMainMenuCount =
    static_cast<int32_t>(screens::kComputationKinds.size() + kProgramMenuItems.size());

inline constexpr std::array<main_menu_item, kMainMenuCount> kMainMenu = [] {
  std::array<main_menu_item, kMainMenuCount> items{};
  std::size_t k = 0;
  for (const screens::computation_kind& row : screens::kComputationKinds)
    items[k++] = {row.menu_text, row.help_span, menu_action::computation, row.kind};
  for (const main_menu_item& item : kProgramMenuItems) items[k++] = item;
  return items;
}();

static_assert(kMainMenu.back().action == menu_action::exit, "the exit item comes last");

}  // namespace shell
