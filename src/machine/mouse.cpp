/*
 * Moves the pointer, clamped to the driver's range, whose minimum must not exceed its maximum.
 */
#include "machine/mouse.h"

#include <algorithm>

namespace machine {

void Mouse::move_by(int dx, int dy) {
  x = std::clamp(x + dx, x_min, x_max);
  y = std::clamp(y + dy, y_min, y_max);
}

}  // namespace machine
