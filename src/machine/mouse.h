// The mouse as its driver reports it.
#pragma once

namespace machine {

// A two-button mouse with its driver's range and motion ratio.
struct Mouse {
  bool present = true;
  bool left = false;
  bool right = false;
  int x = 320, y = 200;  // y counted downwards, as the driver reports it
  int x_min = 0, x_max = 639, y_min = 0, y_max = 399;
  int ratio_x = 8, ratio_y = 8;
  void move_by(int dx, int dy);
};

}  // namespace machine
