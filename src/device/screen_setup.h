// Bringing the graphics screen up and down.
#pragma once

namespace device {

// Opens the graphics screen: 20-line text mode, window rows 1-20 and columns 1-80, the graphics
// driver started (page 1 drawn and shown, whole-screen clip window, default palette).
// Idempotent after the first call.
void graphics_open();
// Clears both graphics pages, restarts the driver, returns the text screen to 25 lines.
void graphics_close();

}  // namespace device
