// The character-generator ROM file made at build time holds, for every character word, exactly
// the pattern Unifont's hex file gives that character; a file of any other shape is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "machine/font.h"
#include "machine/font_rom_builder.h"

namespace {

namespace fs = std::filesystem;
const std::string kRomPath = std::string(MTF_BIN_DIR) + "/font_rom.bin";

// The hex file read the plain way: code point -> 16 rows of 16 dots (an 8-dot glyph left-aligned).
std::unordered_map<uint32_t, std::array<uint16_t, 16>> read_hex(const std::string& path) {
  std::unordered_map<uint32_t, std::array<uint16_t, 16>> glyphs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string bits = line.substr(colon + 1);
    if (bits.size() != 32 && bits.size() != 64) continue;
    const size_t per_row = bits.size() / 16;
    std::array<uint16_t, 16> rows{};
    for (int r = 0; r < 16; ++r) {
      const unsigned value = std::stoul(bits.substr(r * per_row, per_row), nullptr, 16);
      rows[r] = static_cast<uint16_t>(per_row == 2 ? value << 8 : value);
    }
    glyphs[std::stoul(line.substr(0, colon), nullptr, 16)] = rows;
  }
  return glyphs;
}

std::string temporary_file(const std::string& name, const std::string& bytes) {
  const fs::path path =
      fs::temp_directory_path() / ("mtf_font_rom_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::string rom_bytes() {
  std::ifstream in(kRomPath, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(FontRom, EveryCharacterWordShowsUnifontsGlyphOfItsCodePoint) {
  const auto hex = read_hex(MTF_UNIFONT_HEX);
  ASSERT_GT(hex.size(), 50000u) << MTF_UNIFONT_HEX;
  machine::Font font;
  ASSERT_TRUE(font.load(kRomPath));
  auto glyph = [&](uint32_t code_point) {
    const auto it = code_point == 0 ? hex.end() : hex.find(code_point);
    return it == hex.end() ? std::array<uint16_t, 16>{} : it->second;
  };
  for (int code = 0; code < 256; ++code) {
    const auto rows = glyph(machine::Font::single_byte_glyph(static_cast<uint8_t>(code)));
    const auto pattern = font.cell_pattern(static_cast<uint16_t>(code));
    for (int r = 0; r < 16; ++r) ASSERT_EQ(pattern[r], rows[r] >> 8) << "code " << code << ", row " << r;
  }
  int shown = 0;
  for (int j1 = 0x21; j1 <= 0x7E; ++j1)
    for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
      const auto rows = glyph(machine::Font::jis_glyph(static_cast<uint8_t>(j1), static_cast<uint8_t>(j2)));
      // The cell words of the two halves: first byte - 20h low, second byte high, bit 15 right.
      const uint16_t left = static_cast<uint16_t>((j1 - 0x20) | j2 << 8);
      const auto left_pattern = font.cell_pattern(left), right_pattern = font.cell_pattern(left | 0x8000);
      bool any = false;
      for (int r = 0; r < 16; ++r) {
        ASSERT_EQ(left_pattern[r], rows[r] >> 8) << std::hex << "JIS " << j1 << j2 << ", row " << r;
        ASSERT_EQ(right_pattern[r], rows[r] & 0xFF) << std::hex << "JIS " << j1 << j2 << ", row " << r;
        any = any || rows[r] != 0;
      }
      shown += any;
    }
  // JIS X 0208's 6,879 characters and the NEC specials, less the few Unifont lacks.
  EXPECT_GT(shown, 6900);
  // Outside the JIS square: blank.
  EXPECT_EQ(font.cell_pattern(0x7F5F), (std::array<uint8_t, 16>{}));  // first byte 7Fh
  EXPECT_EQ(font.cell_pattern(0x2001), (std::array<uint8_t, 16>{}));  // second byte 20h
}

TEST(FontRom, AFileOfAnotherShapeIsRefusedAndLeavesTheGlyphsBlank) {
  const std::string good = rom_bytes();
  ASSERT_EQ(good.size(), machine::kFontRomSize);
  std::string wrong_magic = good;
  wrong_magic[0] = 'X';
  struct Case {
    const char* what;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"no such file", "/nonexistent/font_rom.bin"},
      {"a directory", fs::temp_directory_path().string()},
      {"one byte short", temporary_file("short", good.substr(0, good.size() - 1))},
      {"one byte long", temporary_file("long", good + "x")},
      {"another magic", temporary_file("magic", wrong_magic)},
      {"the hex text", MTF_UNIFONT_HEX},
  };
  for (const Case& c : cases) {
    machine::Font font;
    EXPECT_FALSE(font.load(c.path)) << c.what;
    EXPECT_FALSE(font.loaded()) << c.what;
    EXPECT_EQ(font.cell_pattern(0x41), (std::array<uint8_t, 16>{})) << c.what;
    if (c.path.find("mtf_font_rom_") != std::string::npos) std::remove(c.path.c_str());
  }
  machine::Font font;
  EXPECT_TRUE(font.load(temporary_file("good", good)));
  EXPECT_NE(font.cell_pattern(0x41), (std::array<uint8_t, 16>{}));
}

TEST(FontRomBuilder, TakesTheGlyphLinesOnlyAndLaysThemOutByCharacterCode) {
  // "A" 8 dots wide, U+4E9C (亜, JIS 3021) 16 dots wide, U+00A5 for 5Ch, and lines of no glyph.
  const std::string a = "00000000183C6666667E666666660000";
  std::string kanji;
  for (int r = 0; r < 16; ++r) kanji += r == 3 ? "8001" : "00FF";
  const std::string yen = "00000000412214087F087F0808080000";
  std::istringstream hex("# comment\n0041:" + a + "\r\n4E9C:" + kanji + "\n00A5:" + yen + "\nZZZZ:" + a +
                         "\n0042:123\n0043\n");
  const std::vector<uint8_t> rom = machine::build_font_rom(hex);
  ASSERT_EQ(rom.size(), machine::kFontRomSize);
  EXPECT_EQ(std::string(rom.begin(), rom.begin() + 8), "MTFCGROM");
  const size_t single = machine::kFontRomSingleByteOffset;
  EXPECT_EQ(rom[single + 0x41 * 16 + 4], 0x18);
  EXPECT_EQ(rom[single + 0x41 * 16 + 5], 0x3C);
  EXPECT_EQ(rom[single + 0x5C * 16 + 4], 0x41);  // the yen sign at 5Ch
  EXPECT_EQ(rom[single + 0x42 * 16 + 4], 0);     // a line cut short is no glyph
  const size_t jis = machine::kFontRomJisOffset + ((0x30 - 0x21) * 94 + (0x21 - 0x21)) * 32;
  EXPECT_EQ(rom[jis + 0], 0x00);
  EXPECT_EQ(rom[jis + 1], 0xFF);
  EXPECT_EQ(rom[jis + 6], 0x80);
  EXPECT_EQ(rom[jis + 7], 0x01);
  size_t lit = 0;
  for (size_t i = sizeof machine::kFontRomMagic; i < rom.size(); ++i) lit += rom[i] != 0;
  EXPECT_EQ(lit, 10u + 10u + 17u) << "the lit rows of the three glyphs and nothing else";

  std::istringstream none("no glyph here\n");
  EXPECT_TRUE(machine::build_font_rom(none).empty());
}

}  // namespace
