/*
 * Gets A and B from the user, evaluates the model over the state's range and draws it. The curves
 * go into the state's arrays, from which a plotter rerun draws without asking or computing; ESC
 * leaves before the arrays are touched.
 */
#include "screens/computation_screens.h"
#include "core/mtf_model.h"
#include "screens/result_graphs.h"
#include "screens/screen_messages.h"
#include "ui/key_values.h"

namespace screens {

using namespace core;
using namespace device;
using namespace ui;

int32_t model_screen(computation_state_record& state) {
  int32_t key = 0;
  if (state.plot_rerun == 0) {
    show_escape_hint();
    key = parameter_entry(state.param_a, state.param_b);
    if (key == keys::kEsc) return key;
    show_computing();
    auto freq = used_part(state.curve_freq, state.curve_points);
    auto model = used_part(state.curve_model, state.curve_points);
    // Must come before the loop, which reads the frequencies it writes.
    core::frequency_grid(state.freq_low, state.freq_high, state.curve_points - 1, freq);
    for (size_t i = 0; i < freq.size(); ++i)
      model[i] = core::mtf_model(state.param_a, state.param_b, freq[i]);
  }
  draw_model_graph(state);
  return key;
}

}  // namespace screens
