#include "shell/optiwav_main.h"

#include <string>

#include "core/mtf_model.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "screens/computation_screens.h"
#include "screens/computation_state.h"
#include "screens/screens_state.h"
#include "shell/output_destination.h"
#include "shell/program_state.h"
#include "shell/secant_family_graph.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/prompts.h"

namespace shell {

using namespace core;
using namespace device;
using namespace graph;
using namespace ui;
using namespace screens;

namespace {

void use_b5_extents() {
  device_extents().plotter_width = kOptiwavPlotterWidth;
  device_extents().plotter_height = kOptiwavPlotterHeight;
}

void start_up() {
  reset_program_state();  // every record at its starting value, optiwav_state among them
  show_program_name(to_sjis("OPTIWAV.EXE"), kColourWhite, kEffectReverse);
  show_screen_title(std::string(17, ' '), kColourWhite, kEffectReverse);
  // Already B5 when the destination screen starts a plot, so that its input window and page
  // proportions are those of the B5 area from the first plot on.
  use_b5_extents();
  core::frequency_grid(optiwav_state().freq_low, optiwav_state().freq_high, kCurveCapacity - 1,
                       computation_state().curve_freq);
}

// Every OPTIWAV plot uses the B5 drawing area, whatever the plotter drew before.
void use_b5_drawing_area() {
  use_b5_extents();
  device_rects().clip_rect = {0, kOptiwavPlotterWidth, 0, kOptiwavPlotterHeight};
  plot_window().user_window = {0.0f, static_cast<float>(kOptiwavPlotterWidth), 0.0f,
                               static_cast<float>(kOptiwavPlotterHeight)};
}

}  // namespace

void optiwav_main() {
  const std::string exit_hint = edition_sjis(texts::kOptiwavExitHint);
  const std::string back_hint = edition_sjis(texts::kOptiwavBackHint);
  const std::string plotting = edition_sjis(texts::kOptiwavPlotting);
  start_up();
  auto& state = optiwav_state();
  for (;;) {
    show_message(exit_hint, kColourWhite);
    if (parameter_entry(state.user_a, state.user_b) == keys::kEsc) {
      int32_t answer = kStayInProgram;
      confirm_exit(answer);
      if (answer == kStayInProgram) continue;
      return;
    }
    show_message(back_hint, kColourWhite);
    output_destination_screen(state.line, state.destination);
    if (state.destination == keys::kEsc) continue;
    if (sends_command_lines(static_cast<graph_output_device>(state.destination))) use_b5_drawing_area();
    new_graph();
    show_message(plotting, kColourYellow);
    draw_secant_family_graph(state);
    select_pen(0);
    open_output(kOutputScreen);
    clear_message_row();
  }
}

}  // namespace shell
