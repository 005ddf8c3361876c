#include "machine/font.h"

#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

namespace machine {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One line "XXXX:hex" of the Unifont file; nothing for a line of any other shape.
struct CodedGlyph {
  uint32_t code_point = 0;
  Glyph glyph;
};

std::optional<CodedGlyph> parse_line(const std::string& line) {
  size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 6) return std::nullopt;
  CodedGlyph coded;
  uint32_t& code_point = coded.code_point;
  Glyph& glyph = coded.glyph;
  for (size_t i = 0; i < colon; ++i) {
    int d = hex_digit(line[i]);
    if (d < 0) return std::nullopt;
    code_point = code_point * 16 + d;
  }
  size_t digits = line.size() - colon - 1;
  while (digits > 0 && (line[colon + digits] == '\r' || line[colon + digits] == ' ')) --digits;
  if (digits != 32 && digits != 64) return std::nullopt;
  glyph.width = digits == 32 ? 8 : 16;
  const int per_row = glyph.width / 4;
  const char* p = line.data() + colon + 1;
  for (int row = 0; row < 16; ++row) {
    unsigned bits = 0;
    for (int k = 0; k < per_row; ++k) {
      int d = hex_digit(*p++);
      if (d < 0) return std::nullopt;
      bits = bits * 16 + d;
    }
    glyph.rows[row] = static_cast<uint16_t>(glyph.width == 8 ? bits << 8 : bits);
  }
  return coded;
}

// PC-98 single-byte line pieces whose codes are certain; the rest of that range shows blank.
uint32_t ank_graphic(uint8_t code) {
  switch (code) {
    case 0x95:
      return 0x2500;  // horizontal line
    case 0x96:
      return 0x2502;  // vertical line
    case 0x98:
      return 0x250C;  // corners: top left, top right, bottom left, bottom right
    case 0x99:
      return 0x2510;
    case 0x9A:
      return 0x2514;
    case 0x9B:
      return 0x2518;
    default:
      return 0;
  }
}

// The code point a single-byte code shows on the screen (the yen sign at 5Ch, as the ROM has it).
uint32_t single_byte_glyph(uint8_t code) {
  switch (code) {
    case 0x5C:
      return 0x00A5;
    case 0x7E:
      return 0x203E;
    case 0x1C:
      return 0x2192;
    case 0x1D:
      return 0x2190;
    case 0x1E:
      return 0x2191;
    case 0x1F:
      return 0x2193;
    default:
      break;
  }
  if (code >= 0x20 && code <= 0x7E) return code;
  if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + (code - 0xA1);
  return ank_graphic(code);
}

// JIS code -> Unicode through the CP932 table, so the NEC specials of row 13 are found too.
uint32_t jis_to_unicode(uint8_t j1, uint8_t j2) {
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return 0;
  static std::map<uint16_t, uint32_t> cache;
  uint16_t jis = static_cast<uint16_t>(j1 << 8 | j2);
  if (auto it = cache.find(jis); it != cache.end()) return it->second;

  static iconv_t cd = iconv_open("UTF-32LE", "CP932");
  uint32_t result = 0;
  if (cd != reinterpret_cast<iconv_t>(-1)) {
    unsigned s1 = ((j1 + 1u) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    unsigned s2 = j2 + ((j1 & 1) ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
    char in[2] = {static_cast<char>(s1), static_cast<char>(s2)};
    unsigned char out[8] = {};
    char* src = in;
    char* dst = reinterpret_cast<char*>(out);
    size_t src_left = 2, dst_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1) && dst_left == 4)
      result = out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
  }
  cache[jis] = result;
  return result;
}

}  // namespace

bool Font::load(const std::string& hex_path) {
  static std::map<std::string, std::shared_ptr<const GlyphTable>> parsed;
  if (auto it = parsed.find(hex_path); it != parsed.end()) {
    glyphs_ = it->second;
    loaded_ = true;
    return true;
  }
  std::ifstream in(hex_path);
  if (!in) return false;
  auto table = std::make_shared<GlyphTable>();
  table->reserve(65536);
  std::string line;
  while (std::getline(in, line)) {
    if (const std::optional<CodedGlyph> coded = parse_line(line)) (*table)[coded->code_point] = coded->glyph;
  }
  if (table->empty()) return false;
  parsed[hex_path] = table;
  glyphs_ = std::move(table);
  loaded_ = true;
  return true;
}

const Glyph* Font::find(uint32_t code_point) const {
  if (!glyphs_ || code_point == 0) return nullptr;
  auto it = glyphs_->find(code_point);
  return it == glyphs_->end() ? nullptr : &it->second;
}

std::array<uint8_t, 16> Font::cell_pattern(uint16_t char_word) const {
  std::array<uint8_t, 16> pattern{};
  const uint8_t low = char_word & 0xFF, high = char_word >> 8;
  if (high == 0) {
    if (const Glyph* g = find(single_byte_glyph(low)))
      for (int r = 0; r < 16; ++r) pattern[r] = static_cast<uint8_t>(g->rows[r] >> 8);
    return pattern;
  }
  const bool right_half = high & 0x80;
  const Glyph* g = find(jis_to_unicode(static_cast<uint8_t>(low + 0x20), high & 0x7F));
  if (!g) return pattern;
  for (int r = 0; r < 16; ++r) {
    uint16_t bits = g->rows[r];
    if (right_half)
      pattern[r] = g->width == 16 ? static_cast<uint8_t>(bits & 0xFF) : 0;
    else
      pattern[r] = static_cast<uint8_t>(bits >> 8);
  }
  return pattern;
}

uint32_t Font::to_unicode(uint16_t char_word) {
  const uint8_t low = char_word & 0xFF, high = char_word >> 8;
  if (high == 0) {
    // As a terminal shows the text: ASCII as itself, the two arrows, katakana, line pieces.
    if (low >= 0x20 && low <= 0x7E) return low;
    if (low == 0x1E) return 0x2191;
    if (low == 0x1F) return 0x2193;
    if (low >= 0xA1 && low <= 0xDF) return 0xFF61 + (low - 0xA1);
    return ank_graphic(low);
  }
  if (high & 0x80) return 0;
  return jis_to_unicode(static_cast<uint8_t>(low + 0x20), high);
}

}  // namespace machine
