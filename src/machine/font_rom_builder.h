// The character-generator ROM file (machine/font.h) made from Unifont's Japanese hex file: the
// build runs it once (data/make_font_rom.cpp), so a start of the program reads 280 KB of
// patterns instead of parsing 3.8 MB of hex text.
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

namespace machine {

// The ROM file's bytes (kFontRomSize of them) for the glyphs of the hex text: every single-byte
// code and JIS character the machine shows, each under the code point Font names for it.
// Empty when the text holds no glyph line at all.
[[nodiscard]] std::vector<uint8_t> build_font_rom(std::istream& unifont_hex);

}  // namespace machine
