// Rows of the program's text screen that many scenarios look for.
#pragma once

#include <string>

#include "support/scenario.h"

// Row 20 while a menu waits: the [HELP] hint at its right end, 80 cells.
std::string help_row();
// The row among first..last whose cell at column 63 is reverse video (a menu's bar); 0 when none.
int bar_row(const ScenarioResult& r, int first, int last);
