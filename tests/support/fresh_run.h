// A fresh run for a test: a machine at power-on on a scripted host and a program state of its
// own, both installed, so every layer's records start at their power-on values.
#pragma once

#include <functional>
#include <string>

#include "frontend/headless/script_host.h"
#include "machine/machine.h"
#include "shell/program_state.h"

struct FreshRun {
  shell::program_state state;
  headless::ScriptHost host;
  machine::Machine machine{&host};
  FreshRun();
  ~FreshRun();
  FreshRun(const FreshRun&) = delete;
  FreshRun& operator=(const FreshRun&) = delete;
};

// The build's glyph ROM into m's font; throws when it cannot be read, so that no test runs on the
// blank glyphs a failed load leaves.
void load_build_font(machine::Machine& m);

// Text of one screen row (1-20) as UTF-8, 80 cells as a terminal shows them.
std::string screen_row(const machine::Machine& m, int row);
// The attribute byte of the cell at (row, column), both from 1.
int cell_attr(const machine::Machine& m, int row, int column);

// count cells of a row from column (both from 1) as UTF-8 (a double-byte character is two cells).
std::string cells(const machine::Machine& m, int row, int column, int count);
// Colour index of a pixel of graphics page 1, y counted upwards from the bottom line.
int pixel_at(const machine::Machine& m, int x, int y);
// Pixels of page 1 in the colour inside the rectangle (inclusive, y upwards).
int count_pixels(const machine::Machine& m, int colour, int x0, int x1, int y0, int y1);
// Runs body; the script being used up while the system waits for a key ends it quietly.
// Returns true when it ended that way.
bool run_until_script_ends(const std::function<void()>& body);
