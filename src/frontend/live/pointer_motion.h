// The pointer's motion as the machine's mouse counts it (the mouse moved 12 dots up or down is an
// arrow key): only motion of the pointer inside the picture, from one position seen there to the
// next. A window moved or resized under a still pointer changes where the pointer is on the
// picture without any motion: such a change, and the pointer coming back from outside, gives a
// new starting point, never a move of the mouse.
#pragma once

#include <utility>

namespace live {

class PointerMotion {
 public:
  // The next position starts afresh (the window moved, was resized, the pointer left or entered).
  void forget() { known_ = false; }
  // The pointer is at (x, y) in machine dots, (0, 0) the picture's top left corner. Returns the
  // motion (dx, dy) since the last position; (0, 0) for the first position after forget() and
  // for a position outside the 640 x 400 picture, which also forgets.
  [[nodiscard]] std::pair<int, int> moved_to(int x, int y);

 private:
  bool known_ = false;
  int x_ = 0, y_ = 0;
};

}  // namespace live
