// Character patterns for the text screen, as the machine's character-generator ROM holds them:
// 8 x 16 for single-byte codes, 16 x 16 for double-byte (JIS) characters. The ROM file is made
// at build time from Unifont's Japanese hex file (machine/font_rom_builder.h) and read whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace machine {

// The ROM file: the magic, then 256 single-byte patterns of 16 row bytes (bit 7 the left dot),
// then the 94 x 94 JIS characters (first byte 21h-7Eh, then second byte 21h-7Eh), each 16 rows of
// two bytes (the left cell's dots, then the right cell's). A character Unifont lacks is all zero.
inline constexpr char kFontRomMagic[8] = {'M', 'T', 'F', 'C', 'G', 'R', 'O', 'M'};
inline constexpr size_t kFontRomSingleByteOffset = sizeof kFontRomMagic;
inline constexpr size_t kFontRomSingleByteSize = 256 * 16;
inline constexpr size_t kFontRomJisOffset = kFontRomSingleByteOffset + kFontRomSingleByteSize;
inline constexpr int kJisRowCount = 94;  // 21h to 7Eh, for each of the two bytes
inline constexpr size_t kFontRomJisGlyphSize = 32;
inline constexpr size_t kFontRomSize =
    kFontRomJisOffset + static_cast<size_t>(kJisRowCount) * kJisRowCount * kFontRomJisGlyphSize;

class Font {
 public:
  // Reads the ROM file in one read; returns false (and keeps blank glyphs) when it cannot be
  // read or is not a ROM file of this layout.
  [[nodiscard]] bool load(const std::string& rom_path);
  [[nodiscard]] bool loaded() const { return rom_ != nullptr; }
  // Pattern of one text cell: an 8-pixel row pattern for each of the 16 glyph rows (bit 7 left).
  // The character word is the cell's word in text VRAM (single byte, or a JIS half).
  [[nodiscard]] std::array<uint8_t, 16> cell_pattern(uint16_t char_word) const;
  // The Unicode code point a character word stands for (0 when none); the left half of a
  // double-byte character gives the character, the right half 0.
  [[nodiscard]] static uint32_t to_unicode(uint16_t char_word);
  // The code point of the Unifont glyph the machine shows for a single-byte code (0 when it
  // shows blank), and for a JIS character (0 when CP932 has none).
  [[nodiscard]] static uint32_t single_byte_glyph(uint8_t code);
  [[nodiscard]] static uint32_t jis_glyph(uint8_t j1, uint8_t j2);

 private:
  // The ROM file's bytes, shared by copies of the font.
  std::shared_ptr<const std::vector<uint8_t>> rom_;
};

}  // namespace machine
