#include "device/print_line.h"

#include "device/printer_port.h"
#include "device/text_screen.h"

void print_line(std::string_view text) {
  text = text.substr(0, static_cast<size_t>(text_length(text)));
  for (char c : text) printer_send_byte(c == '\0' ? ' ' : static_cast<uint8_t>(c));
  printer_send_byte('\r');
}
