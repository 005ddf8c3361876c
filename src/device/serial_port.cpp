#include "device/serial_port.h"

// No channel has a device yet: every line test fails and nothing is sent or received.
void serial_open(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t& status) {
  status = kSerialLineRefused;
}

void serial_send_line(int32_t, std::string_view) {}

void serial_receive_line(int32_t, std::string& text, int32_t& count) {
  text.assign(text.size(), ' ');
  count = 0;
}
