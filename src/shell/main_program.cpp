#include "shell/mtfsimul_main.h"

std::string help_file_path;
std::string settings_file_path;

// The main menu arrives with the menu widgets.
void mtfsimul_main() {}
