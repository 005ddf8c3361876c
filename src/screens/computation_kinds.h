// The computation screens of the main menu, one row each: the menu item, its section of the
// description file, the screen it runs and the graph it leaves for the plotter output. The main
// menu lists these rows first, in this order, then the program's own items; a new computation
// screen is a row here (and a curve_kind, its own files and its section of MTFSIMUL.HLP).
#pragma once

#include <array>
#include <cstdint>

#include "screens/computation_screens.h"
#include "screens/computation_state.h"
#include "text/edition.h"

namespace screens {

// A screen run: the last key of its dialogs (ESC when the user left it).
using computation_screen = int32_t (*)(computation_state_record& state);

struct computation_kind {
  curve_kind kind;
  // The menu item in both editions: the Japanese exactly 17 cells (half-width one, Kanji two),
  // the English at most that (text/edition.h), UTF-8 here.
  text::edition_text menu_text;
  int32_t help_span;  // records of its section of MTFSIMUL.HLP, the last one not shown
  double freq_high;   // the graph's range: 0 to freq_high c/mm
  computation_screen run;
  bool kept_on_escape;  // the kind is recorded even when the screen is left with ESC
};

inline constexpr std::array<computation_kind, 3> kComputationKinds{{
    {curve_kind::model, {"伝達関数(MTF)設定", "Transfer function"}, 33, 20.0, model_screen, false},
    {curve_kind::square_wave,
     {"矩形波ﾚｽﾎﾟﾝｽ     ", "Square-wave resp."},
     9,
     20.0,
     [](computation_state_record& state) -> int32_t {
       square_wave_screen(state);
       return 0;
     },
     true},
    {curve_kind::coltman, {"ｺﾙﾄﾏﾝの換算計算  ", "Coltman's eq."}, 12, 5.0, coltman_screen, false},
}};

// The row of kind, nullptr for curve_kind::none (or a kind without a row).
[[nodiscard]] constexpr const computation_kind* find_computation(curve_kind kind) {
  for (const computation_kind& row : kComputationKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace screens
