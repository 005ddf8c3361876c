// Small helpers for the text-mode interface tests: cells of the text screen and attribute bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "machine/machine.h"
#include "support/fresh_run.h"

// The attribute byte the text screen stores for a colour and effects (1 blink, 2 reverse, 4 underline).
constexpr int attr_of(int colour, int effects) {
  return (colour << 5) | (effects << 1) | 1;
}
inline constexpr int kWhite = attr_of(7, 0);
inline constexpr int kWhiteReverse = attr_of(7, 2);

// True when every cell of row from first to last column has the attribute.
bool row_attr_is(const machine::Machine& m, int row, int first, int last, int attr);

// Colour index of a graphics pixel, page 1 or 2, y counted upwards.
int pixel_at(const machine::Machine& m, int page, int x, int y);

// Scripts keys by value: a special key by its scan code, a character by its code.
void press(FreshRun& run, uint8_t scan, bool shift = false, bool ctrl = false);
