// The window front end, loaded when a program opens its window (apps/window_module.cpp).
#pragma once

#include <functional>
#include <string>

#include "machine/machine.h"

// The module's one entry: sdl_frontend::run_sdl. window_name is the window's title; the module
// names the program on standard error through the program's own host layer.
extern "C" [[nodiscard]] int mtf_run_window(machine::Machine& m, int scale,
                                            const std::function<void()>& program,
                                            const std::string& window_name);

inline constexpr const char* kWindowModuleName = "mtf_window.so";

// Loads the module (beside the executable in a build tree, else ../lib/mtfsimul from its
// directory) and runs program in the window as run_sdl does. A module that cannot be loaded:
// the reason on stderr under the program's name, status 1, as when no window can be opened.
[[nodiscard]] int run_window(machine::Machine& m, int scale, const std::function<void()>& program,
                             const std::string& program_name, const std::string& window_name);
