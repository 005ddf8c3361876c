#include "device/sjis.h"
#include "device/text_screen.h"
#include "screens/computation_screens.h"
#include "screens/result_graphs.h"
#include "core/square_wave.h"
#include "screens/computation_runs.h"
#include "ui/message_row.h"

namespace screens {

using namespace core;
using namespace device;
using namespace ui;

void square_wave_screen(computation_state_record& state) {
  static const std::string kComputing = to_sjis("計算中");
  if (state.plot_rerun == 0) {
    show_message(kComputing, kColourYellow);
    compute_square_wave_curves(state);
  }
  draw_square_wave_graph(state);
}

}  // namespace screens
