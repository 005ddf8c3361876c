/*
 * Feeds Shift-JIS text to the printer port, giving each double-byte character its own pair of mode
 * switches, so single-byte text can follow at any point.
 */
#include "device/printer_text.h"

#include <cstdint>

#include "device/printer_port.h"
#include "device/sjis.h"

namespace device {

namespace {

void send_bytes(std::string_view bytes) {
  for (char c : bytes) printer_send_byte(static_cast<uint8_t>(c));
}

}  // namespace

void send_text_to_printer(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    // A lead byte that ends the text has no partner and goes out as it is.
    if (is_lead_byte(byte) && i + 1 < text.size()) {
      const uint16_t jis = sjis_to_jis(static_cast<uint16_t>(byte << 8 | static_cast<uint8_t>(text[++i])));
      send_bytes("\x1C\x42\x1B\x4B");
      printer_send_byte(static_cast<uint8_t>(jis >> 8));
      printer_send_byte(static_cast<uint8_t>(jis & 0xFF));
      send_bytes("\x1B\x48\x1C\x41");
    } else {
      printer_send_byte(byte == 0 ? ' ' : byte);
    }
  }
}

}  // namespace device
