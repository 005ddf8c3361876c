// The MTFSIMUL main program: start-up and the main menu until the user confirms the exit.
#pragma once

#include <string>

namespace shell {

void mtfsimul_main();

// Paths of the two files beside the program, built at start-up.
extern std::string help_file_path;
extern std::string settings_file_path;

}  // namespace shell
