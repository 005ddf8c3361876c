/*
 * Encodes one band of dot columns as printer commands and sends it byte by byte to the printer
 * port. The variant picks the printer family and the line spacing; each band sets its spacing,
 * announces its bit image, sends the columns, and ends with CR LF.
 */
#include "device/print_dot_row.h"

#include <string_view>

#include "device/dot_printer_codes.h"
#include "device/printer_port.h"

namespace device {

namespace {

namespace dp = dot_printer;

void send(std::string_view bytes) {
  for (char c : bytes) printer_send_byte(static_cast<uint8_t>(c));
}

void send_escape(uint8_t command, std::string_view argument = {}) {
  printer_send_byte(dp::kEsc);
  printer_send_byte(command);
  send(argument);
}

// The column count in the header is a constant, not columns.size(), so the vector must hold
// exactly that many entries. Only the low 8 bits of an entry are printed.
void nec_band(const std::vector<int32_t>& columns, bool eight_rows) {
  if (eight_rows) {
    send_escape(dp::nec::kDotSpacing);
    send_escape(dp::nec::kLineSpacing, dp::nec::kSpacing8Rows);
  } else {
    send_escape(dp::nec::kLineSpacing, dp::nec::kSpacing2Rows);
    send_escape(dp::nec::kDotSpacing);
  }
  printer_send_byte(dp::kCr);
  send_escape(dp::nec::kBitImage, dp::nec::kBandColumns);
  for (int32_t column : columns) printer_send_byte(static_cast<uint8_t>(column & 0xFF));
}

void escp_band(const std::vector<int32_t>& columns, uint8_t spacing) {
  printer_send_byte(dp::kEsc);
  printer_send_byte(dp::escp::kLineSpacing);
  printer_send_byte(spacing);
  printer_send_byte(dp::kEsc);
  printer_send_byte(dp::escp::kBitImage);
  printer_send_byte(dp::escp::kMode24Pin);
  const auto count = columns.size();
  // The count goes low byte first: 1281 is 0x0501, sent as 0x01, 0x05.
  printer_send_byte(static_cast<uint8_t>(count & 0xFF));
  printer_send_byte(static_cast<uint8_t>(count >> 8 & 0xFF));
  for (int32_t column : columns) {
    // Each column takes three bytes, top dots first; the entry 0x8001 goes out as 0x80, 0x01,
    // 0x00.
    printer_send_byte(static_cast<uint8_t>(column >> 8 & 0xFF));
    printer_send_byte(static_cast<uint8_t>(column & 0xFF));
    printer_send_byte(0);  // the lowest 8 of the 24 dots stay empty
  }
}

}  // namespace

// The port needs no initialisation of its own before a band: the old printer BIOS call that
// did it has nothing to do here.
void print_dot_row(dot_row_variant variant, const std::vector<int32_t>& columns) {
  switch (variant) {
    case dot_row_variant::nec_2_rows:
      nec_band(columns, false);
      break;
    case dot_row_variant::nec_8_rows:
      nec_band(columns, true);
      break;
    case dot_row_variant::escp_4_dots:
      escp_band(columns, dp::escp::kSpacing4Dots);
      break;
    case dot_row_variant::escp_16_dots:
      escp_band(columns, dp::escp::kSpacing16Dots);
      break;
  }
  printer_send_byte(dp::kCr);
  printer_send_byte(dp::kLf);
}

}  // namespace device
