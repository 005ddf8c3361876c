// The graphics screen's memory: two pages of colour indices and the 16-entry palette.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;

// Two graphics pages of 640 x 400 colour indices (0-15) and the 16-entry palette.
// Pixel (x, y) is stored top-down: y = 0 is the top line (the hardware's own order).
struct GraphicsVram {
  struct Rgb4 {
    uint8_t r, g, b;  // 0-15 each
  };
  std::array<std::array<uint8_t, kScreenWidth * kScreenHeight>, 2> pages{};
  std::array<Rgb4, 16> palette{};
  bool display_on = true;
  int display_page = 0;  // hardware page shown (0 or 1)

  GraphicsVram() { reset_palette(); }
  void reset_palette();
  [[nodiscard]] uint8_t& pixel(int page, int x, int top_down_y) {
    return pages[page][top_down_y * kScreenWidth + x];
  }
  [[nodiscard]] uint8_t pixel(int page, int x, int top_down_y) const {
    return pages[page][top_down_y * kScreenWidth + x];
  }
};

}  // namespace machine
