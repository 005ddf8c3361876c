/*
 * Runs the Coltman dialogs, has the curves computed into the state and draws them. The term count
 * is edited in the state itself, while the normalisation answer serves this one computation and is
 * not stored. With plot_rerun set, dialogs and computation are skipped and the graph comes from
 * the arrays as they stand.
 */
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "core/coltman.h"
#include "screens/computation_runs.h"
#include "screens/computation_screens.h"
#include "screens/result_graphs.h"
#include "screens/screen_messages.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/prompts.h"

namespace screens {

using namespace core;
using namespace device;
using namespace ui;

int32_t coltman_screen(computation_state_record& state) {
  static const std::string kNormaliseLabel = to_sjis(" 正規化 ");
  int32_t key = 0;
  if (state.plot_rerun == 0) {
    show_escape_hint();
    int32_t answer = kAnswerYes;
    for (;;) {
      key = term_count_entry(state.term_count);
      if (key == keys::kEsc) return key;
      if (key != keys::kReturn) continue;
      menu_box(17, 17, kBoxDraw);
      put_text(17, kMenuColumn, kNormaliseLabel, kColourWhite, kEffectNone);
      // After ESC on the question answer still holds ESC, so YES is put back before it is asked
      // again.
      answer = kAnswerYes;
      ask_yes_no(17, 72, answer);
      if (answer != keys::kEsc) break;
    }
    // A typed "y" confirms YES as well as RETURN on it does.
    const bool normalise_reconstruction = answer == kAnswerYes || answer == kAnswerLowerYes;
    show_computing();
    compute_coltman_curves(state, normalise_reconstruction);
  }
  draw_coltman_graph(state);
  return key;
}

}  // namespace screens
