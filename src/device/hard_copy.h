// The screen hard copy on the dot printer, started by the COPY key wherever the system waits:
// the graphics picture with the 20 text rows over it, on the family of device/copy_printer.h.
#pragma once

namespace device {

// The copy runs to the end of the page unless STOP is held at the end of a text row; the page
// is ejected and the printer reset either way, and keys pressed meanwhile are discarded.
void hard_copy();

}  // namespace device
