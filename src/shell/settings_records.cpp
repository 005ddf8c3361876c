#include "shell/settings_records.h"

namespace shell {

using namespace device;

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
