#include "shell/output_destination.h"

#include <iterator>
#include <string>
#include <vector>

#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "shell/serial_line_setup.h"
#include "shell/shell_texts.h"
#include "ui/key_values.h"
#include "ui/menu.h"

namespace shell {

using namespace device;
using namespace graph;
using namespace ui;

namespace {

// The destinations in menu order; menu position k is the k-th row.
struct destination {
  const text::edition_text* text;  // 17 cells
  graph_output_device device;
};
constexpr destination kDestinations[] = {
    {&texts::kDestinationScreen, kOutputScreen},
    {&texts::kDestinationSerial, kOutputSerialPlotter},
    {&texts::kDestinationParallel, kOutputParallelPlotter},
};
constexpr int32_t kDestinationCount = std::size(kDestinations);

// The destination box: its title row, then one row a destination down to the last box row.
constexpr int32_t kDestinationTitleRow = 14;
constexpr int32_t kFirstDestinationRow = kDestinationTitleRow + 1;
static_assert(kFirstDestinationRow + kDestinationCount - 1 == kLastBoxRow);

// The caller sees the device code as the chosen position, so the two are the same numbers.
[[nodiscard]] constexpr bool positions_are_codes() {
  for (int32_t k = 0; k < kDestinationCount; ++k)
    if (kDestinations[k].device != k + 1) return false;
  return true;
}
static_assert(positions_are_codes());

[[nodiscard]] std::vector<std::string> destination_items() {
  std::vector<std::string> items;
  for (const destination& d : kDestinations) items.push_back(edition_sjis(*d.text));
  return items;
}

// The destination at a menu position, none for a key value (ESC, HELP).
const destination* destination_at(int32_t position) {
  if (position < 1 || position > kDestinationCount) return nullptr;
  return &kDestinations[position - 1];
}

void take_from_plotter_port_if_zero(int32_t& value, int32_t port_value) {
  if (value == 0) value = port_value;
}

// The line of the last plot that answered fills what the settings leave open (none is 0 too).
void fill_open_parameters(serial_line_parameters& line) {
  take_from_plotter_port_if_zero(line.channel, plotter_port().channel);
  take_from_plotter_port_if_zero(line.baud_rate, plotter_port().baud_rate);
  take_from_plotter_port_if_zero(line.data_bits, plotter_port().data_bits);
  take_from_plotter_port_if_zero(line.stop_bits, plotter_port().stop_bits);
  take_from_plotter_port_if_zero(line.parity, plotter_port().parity);
}

// The line parameters until a plotter answers (true: device, the plotter, is the output device)
// or the user leaves the parameter screen with ESC (false).
[[nodiscard]] bool set_up_serial_plotter(serial_line_parameters& line, graph_output_device device) {
  menu_box(kDestinationTitleRow, kLastBoxRow, kBoxErase);
  for (;;) {
    int32_t end_key = keys::kEsc;
    serial_parameter_screen(line, end_key);
    if (end_key != keys::kReturn) {
      menu_box(kSerialParametersTopRow, kLastBoxRow, kBoxErase);
      return false;
    }
    int32_t result = kPlotterLineFailed;
    check_plotter_line(line, result);
    if (result == kPlotterAnswered) break;
  }
  use_plotter_line(line);
  open_output(device);
  menu_box(kSerialParametersTopRow, kLastBoxRow, kBoxErase);
  return true;
}

}  // namespace

void output_destination_screen(serial_line_parameters& line, int32_t& selection) {
  const std::string title = edition_sjis(texts::kDestinationTitle);
  ensure_graphics();
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  fill_open_parameters(line);
  if (selection == 0) selection = graphics_state().output_device;
  for (;;) {
    menu_box(kDestinationTitleRow, kLastBoxRow, kBoxErase);
    menu_box(kDestinationTitleRow, kLastBoxRow, kBoxDrawTitled);
    put_text(kDestinationTitleRow, kMenuColumn, title, kColourWhite, kEffectNone);
    menu_select(kFirstDestinationRow, kLastBoxRow, kDestinationCount, destination_items(), kColourGreen,
                kColourWhite, selection);
    if (selection == keys::kHelp) continue;
    const destination* chosen = destination_at(selection);
    if (chosen == nullptr) break;  // ESC
    if (!checks_line_before_opening(chosen->device)) {
      open_output(chosen->device);
      break;
    }
    if (set_up_serial_plotter(line, chosen->device)) break;
  }
  menu_box(kDestinationTitleRow, kLastBoxRow, kBoxErase);
  set_text_window(top, bottom, left, right);
}

}  // namespace shell
