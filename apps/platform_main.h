// The whole main() of a program on the emulated machine: platform options, a machine with its
// character patterns and ports, then the window or the headless runner.
#pragma once

#include <functional>
#include <string>

// program_name names the program in messages and job files ("mtfsimul"); window_name is the
// window's title ("MTFSIMUL"); program_version, when given, is what --version names instead of
// the project's version (OPTIWAV is the version 2.0 program). Returns the exit status: 0 after --help or a
// confirmed exit, 2 for a bad option, otherwise the front end's status (headless: see
// frontend/headless/headless_runner.h).
[[nodiscard]] int run_on_platform(int argc, char** argv, const std::string& program_name,
                                  const std::string& window_name, const std::function<void()>& program,
                                  const std::string& program_version = {});
