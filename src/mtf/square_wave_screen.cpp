#include "device/sjis.h"
#include "device/text_screen.h"
#include "mtf/computation_screens.h"
#include "mtf/result_graphs.h"
#include "mtf/square_wave.h"

void square_wave_screen(computation_state_record& state) {
  static const std::string kComputing = to_sjis("計算中");
  if (state.plot_rerun == 0) {
    put_text(20, 1, kComputing, 6, 0);
    compute_square_wave_curves(state);
  }
  draw_square_wave_graph(state);
}
