#include "device/screen_setup.h"

#include "device/device_state.h"
#include "device/graph_area_geometry.h"
#include "device/graphics_screen.h"
#include "device/machine_access.h"
#include "device/screen_geometry.h"
#include "device/text_screen.h"

namespace device {

namespace {
// The graphics driver's start: whole-screen clip window, page 1 drawn and shown, default palette.
void start_driver() {
  auto& gv = device::the_machine().graphics;
  gv.reset_palette();
  set_clip_window(kScreenLeftX, kScreenRightX, kScreenBottomY, kScreenTopY);
  set_graphics_page(1, 1);
  set_draw_colour(7);
  set_line_style(kSolidLineStyle);
  move_pixel(0, 0);
}
}  // namespace

void graphics_open() {
  // The original checked the machine's BIOS work byte for the extended graphics hardware here;
  // the emulated machine always has it, so the check always passes.
  if (device_state().screen_open) return;
  start_driver();
  device::the_machine().text.rows = 20;  // function-key line off, 20-line mode
  set_text_window(kTitleRow, kScreenRows, kFirstColumn, kScreenColumns);
  device_state().screen_open = true;
}

void graphics_close() {
  auto& gv = device::the_machine().graphics;
  for (auto& page : gv.pages) page.fill(0);
  start_driver();
  device::the_machine().text.rows = 25;
  device_state().screen_open = false;
}

}  // namespace device
