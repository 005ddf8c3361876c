#include "machine/graphics_vram.h"

#include <algorithm>
#include <iterator>

namespace machine {

void GraphicsVram::reset_palette() {
  // The driver's start-up palette: 0-7 digital colours, 8 grey, 9-15 colours 1-7 at intensity 10.
  static constexpr Rgb4 kDefault[16] = {
      {0, 0, 0}, {0, 0, 15}, {15, 0, 0}, {15, 0, 15}, {0, 15, 0}, {0, 15, 15}, {15, 15, 0}, {15, 15, 15},
      {7, 7, 7}, {0, 0, 10}, {10, 0, 0}, {10, 0, 10}, {0, 10, 0}, {0, 10, 10}, {10, 10, 0}, {10, 10, 10}};
  std::copy(std::begin(kDefault), std::end(kDefault), palette.begin());
}

}  // namespace machine
