// One pixel of the graphics picture as the four planes hold it.
#pragma once

#include <cstdint>

namespace device {

// colour 0-15 of the pixel at column x (0-639), y (0-399) counted from the bottom line.
void read_pixel(int32_t x, int32_t y, int32_t& colour);

}  // namespace device
