// Reading the machine's memory the way the hard copy does: text VRAM and the graphics planes.
#pragma once

#include <cstdint>

namespace device {

// Text VRAM: character words from A000h:0000h, attribute words from A000h:2000h, cell offset
// (row * 80 + column) * 2, low byte first.
inline constexpr int32_t kTextVramSegment = 0xA000;
inline constexpr int32_t kTextAttrOffset = 0x2000;
// Graphics planes, 80 bytes a line from the top line, bit 7 the leftmost pixel: colour bits 0-3.
inline constexpr int32_t kPlaneSegments[4] = {0xA800, 0xB000, 0xB800, 0xE000};

// The byte at segment:offset; 0 where no memory of ours answers.
void peek_byte(int32_t segment, int32_t offset, int32_t& value);

}  // namespace device
