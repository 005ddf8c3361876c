// Runs a main program of the system on the page: the one call a browser application makes.
#pragma once

#include <functional>

#include "machine/machine.h"

namespace web_frontend {

// Loads the packed character patterns, tells the machine where the program's files are (the
// description packed, the settings in persistent storage), makes the page the machine's host and
// runs program(), which calls into
// the host whenever it waits. When it ends the page is told and the exit status returned: 0 when program()
// returns, the status of a machine::RunEnded thrown from inside, 1 for an internal error (the reason goes to
// stderr, which is the browser's console). Installing the machine for the device layer is the caller's
// business. The page's arguments (argc, argv of main) may hold "--lang ja|en", its language
// switch (web/page_language.js), which sets the edition before program() runs.
[[nodiscard]] int run_web(int argc, char** argv, machine::Machine& m, const std::function<void()>& program,
                          const char* program_name);

}  // namespace web_frontend
