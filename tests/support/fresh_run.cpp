#include "support/fresh_run.h"

#include <sstream>
#include <stdexcept>

#include "device/machine_access.h"
#include "device/sjis.h"
#include "frontend/headless/headless_runner.h"
#include "machine/render.h"
#include "support/layers.h"

void load_build_font(machine::Machine& m) {
  const std::string path = std::string(MTF_BIN_DIR) + "/font_rom.bin";
  if (!m.font.load(path)) throw std::runtime_error("cannot read the glyph ROM " + path);
}

FreshRun::FreshRun() {
  load_build_font(machine);
  shell::install_program_state(&state);
  device::install_machine(&machine);
}

FreshRun::~FreshRun() {
  device::install_machine(nullptr);
  shell::install_program_state(nullptr);
}

std::string screen_row(const machine::Machine& m, int row) {
  std::istringstream all(machine::text_dump(m));
  std::string line;
  for (int r = 1; r <= row && std::getline(all, line); ++r) {
  }
  return line;
}

int cell_attr(const machine::Machine& m, int row, int column) {
  return m.text.attr_at(row - 1, column - 1) & 0xFF;
}

std::string cells(const machine::Machine& m, int row, int column, int count) {
  // Back to Shift-JIS, where one byte is one cell.
  const std::string sjis = to_sjis(screen_row(m, row));
  return sjis_to_utf8(sjis.substr(static_cast<size_t>(column - 1), static_cast<size_t>(count)));
}

int pixel_at(const machine::Machine& m, int x, int y) {
  return m.graphics.pixel(0, x, 399 - y);
}

int count_pixels(const machine::Machine& m, int colour, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += pixel_at(m, x, y) == colour;
  return n;
}

bool run_until_script_ends(const std::function<void()>& body) {
  try {
    body();
  } catch (const machine::RunEnded& e) {
    return e.status == headless::kStatusScriptUsedUp;
  }
  return false;
}
