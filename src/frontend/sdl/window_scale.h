// The window's size: the machine's 640 x 400 dots at a whole number of window pixels each, so
// every dot stays a sharp square. Header only (no SDL), so the choice can be tested anywhere.
#pragma once

#include <algorithm>

#include "machine/machine.h"

namespace sdl_frontend {

inline constexpr int kMaxScale = 8;
// Asks the window to choose the largest scale that fits the display.
inline constexpr int kScaleToFit = 0;

// The largest scale, 1 to kMaxScale, at which the picture fits an area of width x height
// (the display's usable area: without panels and docks); 1 when even that does not fit.
[[nodiscard]] constexpr int scale_to_fit(int width, int height) {
  const int by_width = width / machine::kScreenWidth, by_height = height / machine::kScreenHeight;
  return std::clamp(std::min(by_width, by_height), 1, kMaxScale);
}

}  // namespace sdl_frontend
