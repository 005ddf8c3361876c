/*
 * Cuts the line at text_length, sends it as printer text and ends it with CR alone.
 */
#include "device/print_line.h"

#include "device/printer_port.h"
#include "device/printer_text.h"
#include "device/text_screen.h"

namespace device {

void print_line(std::string_view text) {
  send_text_to_printer(text.substr(0, static_cast<size_t>(text_length(text))));
  printer_send_byte('\r');
}

}  // namespace device
