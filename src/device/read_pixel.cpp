/*
 * Gathers one bit from each of four graphics planes into a colour number, plane 0 giving bit 0.
 */
#include "device/read_pixel.h"

#include "device/peek_byte.h"
#include "machine/machine.h"

namespace device {

using namespace machine;

void read_pixel(int32_t x, int32_t y, int32_t& colour) {
  colour = 0;
  if (x < 0 || x >= machine::kScreenWidth || y < 0 || y >= machine::kScreenHeight) return;
  // Offset 0 belongs to the top line, y = 399: x = 10, y = 0 gives 399 * 80 + 1 = 31921, mask 20h.
  const int32_t offset = (machine::kScreenHeight - 1 - y) * (machine::kScreenWidth / 8) + x / 8;
  for (int plane = 0; plane < 4; ++plane) {
    int32_t byte = 0;
    peek_byte(kPlaneSegments[plane], offset, byte);
    if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
}

}  // namespace device
