#include "machine/font_rom_builder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "machine/font.h"

namespace machine {

namespace {

// One glyph of the hex file: 16 rows, bit 15 the leftmost dot (an 8-dot glyph in the high byte).
struct HexGlyph {
  std::array<uint16_t, 16> rows{};
  int width = 8;
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One line "XXXX:hex" of the Unifont file; nothing for a line of any other shape.
[[nodiscard]] std::optional<std::pair<uint32_t, HexGlyph>> parse_line(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 6) return std::nullopt;
  uint32_t code_point = 0;
  for (size_t i = 0; i < colon; ++i) {
    const int d = hex_digit(line[i]);
    if (d < 0) return std::nullopt;
    code_point = code_point * 16 + static_cast<uint32_t>(d);
  }
  size_t digits = line.size() - colon - 1;
  while (digits > 0 && (line[colon + digits] == '\r' || line[colon + digits] == ' ')) --digits;
  if (digits != 32 && digits != 64) return std::nullopt;
  HexGlyph glyph;
  glyph.width = digits == 32 ? 8 : 16;
  const int per_row = glyph.width / 4;
  const char* p = line.data() + colon + 1;
  for (int row = 0; row < 16; ++row) {
    unsigned bits = 0;
    for (int k = 0; k < per_row; ++k) {
      const int d = hex_digit(*p++);
      if (d < 0) return std::nullopt;
      bits = bits * 16 + static_cast<unsigned>(d);
    }
    glyph.rows[row] = static_cast<uint16_t>(glyph.width == 8 ? bits << 8 : bits);
  }
  return std::make_pair(code_point, glyph);
}

}  // namespace

std::vector<uint8_t> build_font_rom(std::istream& unifont_hex) {
  std::unordered_map<uint32_t, HexGlyph> glyphs;
  glyphs.reserve(65536);
  std::string line;
  while (std::getline(unifont_hex, line))
    if (auto coded = parse_line(line)) glyphs[coded->first] = coded->second;
  if (glyphs.empty()) return {};
  auto find = [&](uint32_t code_point) -> const HexGlyph* {
    if (code_point == 0) return nullptr;
    const auto it = glyphs.find(code_point);
    return it == glyphs.end() ? nullptr : &it->second;
  };

  std::vector<uint8_t> rom(kFontRomSize, 0);
  std::copy(std::begin(kFontRomMagic), std::end(kFontRomMagic), rom.begin());
  // A single-byte code shows the left 8 dots of its glyph.
  for (int code = 0; code < 256; ++code)
    if (const HexGlyph* g = find(Font::single_byte_glyph(static_cast<uint8_t>(code))))
      for (int r = 0; r < 16; ++r)
        rom[kFontRomSingleByteOffset + static_cast<size_t>(code) * 16 + r] =
            static_cast<uint8_t>(g->rows[r] >> 8);
  // A JIS character: both 8-dot halves of each row (an 8-dot glyph leaves the right cell blank).
  for (int j1 = 0x21; j1 <= 0x7E; ++j1)
    for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
      const HexGlyph* g = find(Font::jis_glyph(static_cast<uint8_t>(j1), static_cast<uint8_t>(j2)));
      if (!g) continue;
      const size_t at = kFontRomJisOffset +
                        (static_cast<size_t>(j1 - 0x21) * kJisRowCount + (j2 - 0x21)) * kFontRomJisGlyphSize;
      for (int r = 0; r < 16; ++r) {
        rom[at + 2 * r] = static_cast<uint8_t>(g->rows[r] >> 8);
        rom[at + 2 * r + 1] = static_cast<uint8_t>(g->rows[r] & 0xFF);
      }
    }
  return rom;
}

}  // namespace machine
