#include "machine/font.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace machine {

namespace {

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

}  // namespace

// The code point a single-byte code shows on the screen (the yen sign at 5Ch, as the ROM has it).
uint32_t Font::single_byte_glyph(uint8_t code) {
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
uint32_t Font::jis_glyph(uint8_t j1, uint8_t j2) {
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return 0;
  // Process-wide: a lookup's answer never changes, so the cache is no state of a run.
  static std::map<uint16_t, uint32_t> cache;
  uint16_t jis = static_cast<uint16_t>(j1 << 8 | j2);
  if (auto it = cache.find(jis); it != cache.end()) return it->second;

  // Opened once for the process (iconv_open is costly); it converts without remembering anything.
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

namespace {

// The whole file in one read; nothing when it cannot be read or is not exactly a ROM file.
[[nodiscard]] std::shared_ptr<const std::vector<uint8_t>> read_rom(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::shared_ptr<std::vector<uint8_t>> rom;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == kFontRomSize) {
    rom = std::make_shared<std::vector<uint8_t>>(kFontRomSize);
    size_t got = 0;
    while (got < kFontRomSize) {
      const ssize_t n = ::read(fd, rom->data() + got, kFontRomSize - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != kFontRomSize || std::memcmp(rom->data(), kFontRomMagic, sizeof kFontRomMagic) != 0)
      rom.reset();
  }
  ::close(fd);
  return rom;
}

}  // namespace

bool Font::load(const std::string& rom_path) {
  std::shared_ptr<const std::vector<uint8_t>> rom = read_rom(rom_path);
  if (!rom) return false;
  rom_ = std::move(rom);
  return true;
}

std::array<uint8_t, 16> Font::cell_pattern(uint16_t char_word) const {
  std::array<uint8_t, 16> pattern{};
  if (!rom_) return pattern;
  const uint8_t low = char_word & 0xFF, high = char_word >> 8;
  if (high == 0) {
    const uint8_t* p = rom_->data() + kFontRomSingleByteOffset + static_cast<size_t>(low) * 16;
    std::copy(p, p + 16, pattern.begin());
    return pattern;
  }
  // The cell word holds the JIS character's first byte - 20h low, its second byte high (bit 7
  // marks the right cell).
  const unsigned j1 = low + 0x20u, j2 = high & 0x7Fu;
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return pattern;
  const size_t index = static_cast<size_t>(j1 - 0x21) * kJisRowCount + (j2 - 0x21);
  const uint8_t* p =
      rom_->data() + kFontRomJisOffset + index * kFontRomJisGlyphSize + ((high & 0x80) ? 1 : 0);
  for (int r = 0; r < 16; ++r) pattern[r] = p[2 * r];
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
  return jis_glyph(static_cast<uint8_t>(low + 0x20), high);
}

}  // namespace machine
