// Character patterns for the text screen: 8 x 16 for single-byte codes, 16 x 16 for
// double-byte (JIS) characters, loaded from Unifont's Japanese hex file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace machine {

struct Glyph {
  std::array<uint16_t, 16> rows{};  // bit 15 is the leftmost pixel
  int width = 8;                    // 8 or 16
};

class Font {
 public:
  // Loads the hex file; returns false (and keeps blank glyphs) when it cannot be read.
  bool load(const std::string& hex_path);
  bool loaded() const { return loaded_; }
  // Pattern of one text cell: an 8-pixel row pattern for each of the 16 glyph rows (bit 7 left).
  // The character word is the cell's word in text VRAM (single byte, or a JIS half).
  std::array<uint8_t, 16> cell_pattern(uint16_t char_word) const;
  // The Unicode code point a character word stands for (0 when none); the left half of a
  // double-byte character gives the character, the right half 0.
  static uint32_t to_unicode(uint16_t char_word);

 private:
  using GlyphTable = std::unordered_map<uint32_t, Glyph>;
  const Glyph* find(uint32_t code_point) const;
  // Parsed once per file and shared by every machine that loads it.
  std::shared_ptr<const GlyphTable> glyphs_;
  bool loaded_ = false;
};

}  // namespace machine
