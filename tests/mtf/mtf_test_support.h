// Helpers for the computation-screen tests: keys by name, cells of a row, graphics pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/fresh_run.h"

// A key of the scripted keyboard by its value name: RETURN, ESC, UP, DOWN, HOME.
void press(FreshRun& run, const std::string& name);
// count cells of a row from column (both from 1) as UTF-8.
std::string cells(const machine::Machine& m, int row, int column, int count);
// Colour index of a pixel of graphics page 1, y counted upwards from the bottom line.
int pixel_at(const machine::Machine& m, int x, int y);
// Pixels of page 1 in the colour inside the rectangle (inclusive, y upwards).
int count_pixels(const machine::Machine& m, int colour, int x0, int x1, int y0, int y1);
// Screen pixel of a point in page units of the graph area.
int page_x(float x);
int page_y(float y);
// Runs body until the script is used up while the system waits for a key; true when it ended so.
bool run_until_script_ends(const std::function<void()>& body);
// Attribute byte of a colour without effects.
constexpr int attr_of(int colour) {
  return (colour << 5) | 1;
}
