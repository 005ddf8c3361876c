// Runs a main program of the system in a window: the one call an application makes.
#pragma once

#include <functional>
#include <string>

#include "machine/machine.h"

namespace sdl_frontend {

// Opens the window (640 x 400 at the integer scale, 0 for the largest that fits the display;
// titled with the program's name and the key legend), makes it the machine's host and runs program(), which
// calls into the host whenever it waits. Returns the exit status: 0 when program() returns or the window is
// closed, the status of a machine::RunEnded thrown from inside, 1 when no window can be opened (the reason
// goes to stderr). The machine's previous host is put back before returning.
// Installing the machine for the device layer is the caller's business.
[[nodiscard]] int run_sdl(machine::Machine& m, int scale, const std::function<void()>& program,
                          const std::string& program_name = "MTFSIMUL");

}  // namespace sdl_frontend
