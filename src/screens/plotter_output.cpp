#include "screens/plotter_output.h"

#include <string>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "screens/computation_kinds.h"
#include "screens/screen_messages.h"
#include "screens/screen_texts.h"
#include "screens/screens_state.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"

namespace screens {

using namespace device;
using namespace ui;

void plotter_output(const computation_state_record& state, destination_dialog choose_destination) {
  const std::string nothing_plotted = edition_sjis(texts::kNothingPlotted);
  const std::string plotting = edition_sjis(texts::kPlotting);
  show_escape_hint();
  // Lives for the whole run (screens::state): the dialog reopens on the destination chosen last.
  int32_t& destination_selection = screens_state().destination_selection;
  choose_destination(destination_selection);
  if (destination_selection == keys::kEsc) return;
  if (state.curve_model[0] == 0.0 || state.last_curve_kind == curve_kind::none) {
    clear_message_row();
    show_error(nothing_plotted);
    return;
  }
  show_message(plotting, kColourYellow);
  // The screens redraw from the arrays without a dialog; the range is that of the kind, whatever
  // a cancelled computation since has left in the state.
  const computation_kind* computation = find_computation(state.last_curve_kind);
  if (computation == nullptr) return;
  computation_state_record rerun = state;
  rerun.plot_rerun = 1;
  rerun.freq_low = 0.0;
  rerun.freq_high = computation->freq_high;
  computation->run(rerun);
}

}  // namespace screens
