// Helpers for the computation-screen tests: keys by name, cells of a row, graphics pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/fresh_run.h"

// A key of the scripted keyboard by its value name: RETURN, ESC, UP, DOWN, HOME.
void press(FreshRun& run, const std::string& name);
// Screen pixel of a point in page units of the graph area.
int page_x(float x);
int page_y(float y);
// Attribute byte of a colour without effects.
constexpr int attr_of(int colour) {
  return (colour << 5) | 1;
}
