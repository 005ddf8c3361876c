#include <string>
#include <vector>

#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "shell/output_destination.h"
#include "shell/serial_line_setup.h"
#include "ui/key_values.h"
#include "ui/menu.h"

namespace {

constexpr int32_t kDestinationCount = 3;

const std::vector<std::string>& destination_items() {
  static const std::vector<std::string> items = {to_sjis(" 内部(CRT)       "), to_sjis(" 外部(RS-232C)   "),
                                                 to_sjis(" 外部(ﾊﾟﾗﾚﾙ)     ")};
  return items;
}

void take_from_plotter_port_if_zero(int32_t& value, int32_t port_value) {
  if (value == 0) value = port_value;
}

// The line parameters until a plotter answers (true: the plotter is the output device) or the
// user leaves the parameter screen with ESC (false).
bool set_up_serial_plotter(int32_t& channel, int32_t& baud, int32_t& data_bits, int32_t& stop_bits,
                           int32_t& parity) {
  menu_box(14, 17, kBoxErase);
  for (;;) {
    int32_t end_key = keys::kEsc;
    serial_parameter_screen(channel, baud, data_bits, stop_bits, parity, end_key);
    if (end_key != keys::kReturn) {
      menu_box(12, 17, kBoxErase);
      return false;
    }
    int32_t result = kPlotterLineFailed;
    check_plotter_line(channel, baud, data_bits, stop_bits, parity, result);
    if (result == kPlotterAnswered) break;
  }
  plotter_port.channel = channel;
  plotter_port.baud_rate = baud;
  plotter_port.data_bits = data_bits;
  plotter_port.stop_bits = stop_bits;
  plotter_port.parity = parity;
  open_output(kOutputSerialPlotter);
  menu_box(12, 17, kBoxErase);
  return true;
}

}  // namespace

void output_destination_screen(int32_t& channel, int32_t& baud, int32_t& data_bits, int32_t& stop_bits,
                               int32_t& parity, int32_t& selection) {
  static const std::string kTitle = to_sjis(" 出力先指定 ");
  ensure_graphics();
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  // The line of the last plot that answered fills what the settings leave open (none is 0 too).
  take_from_plotter_port_if_zero(channel, plotter_port.channel);
  take_from_plotter_port_if_zero(baud, plotter_port.baud_rate);
  take_from_plotter_port_if_zero(data_bits, plotter_port.data_bits);
  take_from_plotter_port_if_zero(stop_bits, plotter_port.stop_bits);
  take_from_plotter_port_if_zero(parity, plotter_port.parity);
  if (selection == 0) selection = graphics_state.output_device;
  for (;;) {
    menu_box(14, 17, kBoxErase);
    menu_box(14, 17, kBoxDrawTitled);
    put_text(14, kMenuColumn, kTitle, kColourWhite, kEffectNone);
    menu_select(15, 17, kDestinationCount, destination_items(), kColourGreen, kColourWhite, selection);
    if (selection == keys::kHelp) continue;
    if (selection == kOutputScreen || selection == kOutputParallelPlotter) {
      open_output(selection);
      break;
    }
    if (selection != kOutputSerialPlotter) break;  // ESC
    if (set_up_serial_plotter(channel, baud, data_bits, stop_bits, parity)) break;
  }
  menu_box(14, 17, kBoxErase);
  set_text_window(top, bottom, left, right);
}
