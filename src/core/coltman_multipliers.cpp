#include "core/coltman.h"

void init_coltman_multipliers(std::array<double, kColtmanTableSize>& table) {
  // The odd numbers up to 59 without a repeated prime factor (the other terms vanish), each
  // signed (-1)^m (-1)^((k-1)/2) with m its number of prime factors.
  table = {1,  3,   -5,  7,   11,  -13, -15, -17, 19,  21,  23, -29, 31,
           33, -35, -37, -39, -41, 43,  47,  -51, -53, -55, 57, 59};
}
