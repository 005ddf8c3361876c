// One plotter command line (or any text line) to the printer port.
#pragma once

#include <string_view>

namespace device {

// Sends text without its trailing blanks and NULs to the printer port, then CR.
void print_line(std::string_view text);

}  // namespace device
