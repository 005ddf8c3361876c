#include "frontend/live/pointer_motion.h"

#include "machine/graphics_vram.h"

namespace live {

std::pair<int, int> PointerMotion::moved_to(int x, int y) {
  if (x < 0 || y < 0 || x >= machine::kScreenWidth || y >= machine::kScreenHeight) {
    known_ = false;
    return {0, 0};
  }
  const std::pair<int, int> motion = known_ ? std::pair<int, int>{x - x_, y - y_} : std::pair<int, int>{0, 0};
  known_ = true;
  x_ = x;
  y_ = y;
  return motion;
}

}  // namespace live
