#include "shell/settings_records.h"

namespace shell {

using namespace device;

print_settings_record print_settings;
serial_settings_record serial_settings;
settings_menu_positions_record settings_menu_positions;

void reset_settings_records() {
  print_settings = {};
  serial_settings = {};
  settings_menu_positions = {};
}

serial_line_parameters serial_settings_record::line() const {
  return {serial_channel, serial_baud, serial_data_bits, serial_stop_bits, serial_parity};
}

void serial_settings_record::keep(const serial_line_parameters& line) {
  serial_channel = line.channel;
  serial_baud = line.baud_rate;
  serial_data_bits = line.data_bits;
  serial_stop_bits = line.stop_bits;
  serial_parity = line.parity;
}

}  // namespace shell
