// window_picture_check WINDOW.xwd PICTURE.png: does the window show the 640 x 400 picture at a
// whole scale (each dot an exact square of window pixels), centred, with black all round? Prints
// "scale S at X,Y" and exits 0 when it does; else one line saying where it differs, exit 1.
// The window's contents come from xwd (X Window Dump, ZPixmap at 24 or 32 bits a pixel).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/png_file.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, top line first
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t big_endian(const std::string& bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
         uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

// The value under mask, scaled to 8 bits.
uint32_t channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

bool read_xwd(const std::string& path, Image& image, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100) return why = "no window dump in " + path, false;
  enum {
    kHeaderSize,
    kVersion,
    kFormat,
    kDepth,
    kWidth,
    kHeight,
    kXOffset,
    kByteOrder,
    kBitmapUnit,
    kBitOrder,
    kBitmapPad,
    kBitsPerPixel,
    kBytesPerLine,
    kVisualClass,
    kRedMask,
    kGreenMask,
    kBlueMask,
    kBitsPerRgb,
    kColormapEntries,
    kColours
  };
  auto field = [&](int i) { return big_endian(bytes, static_cast<size_t>(i) * 4); };
  if (field(kVersion) != 7 || field(kFormat) != 2) return why = path + " is not a ZPixmap window dump", false;
  const uint32_t bits = field(kBitsPerPixel);
  if (bits != 24 && bits != 32) return why = path + ": " + std::to_string(bits) + " bits a pixel", false;
  image.width = static_cast<int>(field(kWidth));
  image.height = static_cast<int>(field(kHeight));
  const size_t data = field(kHeaderSize) + field(kColours) * 12;
  const size_t line = field(kBytesPerLine), step = bits / 8;
  if (data + line * image.height > bytes.size()) return why = path + " is cut short", false;
  const bool msb_first = field(kByteOrder) == 1;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint32_t value = 0;
      for (size_t b = 0; b < step; ++b) {
        const uint32_t byte = uint8_t(bytes[data + y * line + x * step + b]);
        value |= msb_first ? byte << (8 * (step - 1 - b)) : byte << (8 * b);
      }
      image.pixels[static_cast<size_t>(y) * image.width + x] = channel(value, field(kRedMask)) << 16 |
                                                               channel(value, field(kGreenMask)) << 8 |
                                                               channel(value, field(kBlueMask));
    }
  return true;
}

bool read_png(const std::string& path, Image& image, std::string& why) {
  if (read_png_file(path, image.width, image.height, image.pixels)) return true;
  why = "cannot read " + path;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_picture_check WINDOW.xwd PICTURE.png\n");
    return 2;
  }
  Image window, picture;
  std::string why;
  if (!read_xwd(argv[1], window, why) || !read_png(argv[2], picture, why)) {
    std::printf("%s\n", why.c_str());
    return 1;
  }
  const int scale = std::min(window.width / picture.width, window.height / picture.height);
  if (scale < 1) {
    std::printf("window %d x %d is smaller than the picture\n", window.width, window.height);
    return 1;
  }
  const int left = (window.width - picture.width * scale) / 2;
  const int top = (window.height - picture.height * scale) / 2;
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x) {
      const int px = (x - left) / scale, py = (y - top) / scale;
      const bool inside = x >= left && y >= top && px < picture.width && py < picture.height;
      const uint32_t want = inside ? picture.at(px, py) : 0;
      if (window.at(x, y) != want) {
        std::printf("window pixel %d,%d is %06X, not %06X (scale %d at %d,%d)\n", x, y, window.at(x, y), want,
                    scale, left, top);
        return 1;
      }
    }
  std::printf("scale %d at %d,%d\n", scale, left, top);
  return 0;
}
