// The printer port on the page: every finished job is offered as a download (a plot as .hpgl, a
// hard copy as .prn) and drawn beside the screen (the plot from its HP-GL, the hard copy's first
// page as the page viewer reads it), so the paper output shows at once.
#pragma once

#include <memory>
#include <string>

#include "host/printer_line.h"

namespace web_frontend {

// prefix names the offered files ("mtfsimul"), as the native program names its job files.
[[nodiscard]] std::unique_ptr<host::PrinterLine> make_page_printer_line(const std::string& prefix);

}  // namespace web_frontend
