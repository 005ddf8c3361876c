// The settings kept between runs in MTFSIMUL.DEF: three print settings and the RS-232C line.
// Both records live for the whole run, in shell::state (shell/shell_state.h); the screens change
// them in place.
#pragma once

#include <cstdint>

#include "device/copy_printer.h"
#include "device/serial_port.h"
#include "shell/paper_size.h"

namespace shell {

struct print_settings_record {
  paper_size_code paper_size = kPaperA4;
  float char_size_setting = 2.5f;                                    // character size of graph labels
  device::dot_printer_family printer_family = device::kNecPrFamily;  // of the screen hard copy
};

// The RS-232C line to the plotter as the settings keep it (lines 4-8 of the file). The RS-232C
// screens work on the same five values as serial_line_parameters; the plotter's own line
// (plotter_port) takes them over only once a plotter answered.
struct serial_settings_record {
  int32_t serial_channel = device::kBuiltInChannel;
  int32_t serial_baud = 2400;
  int32_t serial_data_bits = device::kEightDataBits;
  int32_t serial_stop_bits = device::kOneStopBit;
  int32_t serial_parity = device::kParityNone;

  // The five values as the RS-232C screens and serial_open take them, and back.
  [[nodiscard]] device::serial_line_parameters line() const;
  void keep(const device::serial_line_parameters& line);

  bool operator==(const serial_settings_record&) const = default;
};

// Where the settings menus open next time (they remember the item chosen last).
struct settings_menu_positions_record {
  int32_t settings_menu = 1;
  int32_t paper_menu = 1;
  int32_t printer_menu = 1;
};

}  // namespace shell
