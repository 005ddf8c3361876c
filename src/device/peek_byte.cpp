/*
 * Turns a segment and offset into one byte, taken from the text VRAM words or gathered from the
 * graphics pixels; an address that matches neither reads as 0.
 */
#include "device/peek_byte.h"

#include "device/machine_access.h"

namespace device {

namespace {

constexpr int32_t kPlaneBytes = machine::kScreenWidth / 8 * machine::kScreenHeight;
constexpr int32_t kTextPlaneBytes = machine::kTextColumns * machine::kTextRowsMax * 2;

[[nodiscard]] int32_t word_byte(uint16_t word, int32_t offset) {
  return offset % 2 == 0 ? word & 0xFF : word >> 8;
}

// The planes show the page on the screen: the hard copy prints what the user sees, and with
// the graphics switched off no picture shows.
[[nodiscard]] int32_t plane_byte(int plane, int32_t offset) {
  const auto& gv = device::the_machine().graphics;
  if (!gv.display_on) return 0;
  const int y = offset / (machine::kScreenWidth / 8), x0 = offset % (machine::kScreenWidth / 8) * 8;
  int32_t byte = 0;
  for (int k = 0; k < 8; ++k)
    if (gv.pixel(gv.display_page & 1, x0 + k, y) >> plane & 1) byte |= 0x80 >> k;
  return byte;
}

}  // namespace

void peek_byte(int32_t segment, int32_t offset, int32_t& value) {
  value = 0;
  if (offset < 0 || offset > 0xFFFF) return;
  const auto& text = device::the_machine().text;
  if (segment == kTextVramSegment) {
    if (offset < kTextPlaneBytes) {
      value = word_byte(text.chars[offset / 2], offset);
    } else if (offset >= kTextAttrOffset && offset < kTextAttrOffset + kTextPlaneBytes) {
      // kTextAttrOffset is even, so the full offset still tells low byte from high: 2003h is the
      // high byte of attribute word 1.
      value = word_byte(text.attrs[(offset - kTextAttrOffset) / 2], offset);
    }
    return;
  }
  for (int plane = 0; plane < 4; ++plane)
    if (segment == kPlaneSegments[plane] && offset < kPlaneBytes) value = plane_byte(plane, offset);
}

}  // namespace device
