// Makes the character-generator ROM file (machine/font.h) from Unifont's Japanese hex file: the
// patterns of every single-byte code and JIS character the machine shows, nothing else.
// Refuses (exit status 1) a hex file it cannot read or that holds no glyph.
//
// Usage: make_font_rom UNIFONT.hex OUTPUT.rom

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "machine/font_rom_builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_font_rom UNIFONT.hex OUTPUT.rom\n");
    return 2;
  }
  std::ifstream hex(argv[1]);
  if (!hex) {
    std::fprintf(stderr, "make_font_rom: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<uint8_t> rom = machine::build_font_rom(hex);
  if (rom.empty()) {
    std::fprintf(stderr, "make_font_rom: %s holds no glyph\n", argv[1]);
    return 1;
  }
  const std::string temporary = std::string(argv[2]) + ".part";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(rom.data()), static_cast<std::streamsize>(rom.size()));
  out.close();
  if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "make_font_rom: cannot write %s\n", argv[2]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
