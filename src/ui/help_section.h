// The description section the user asked about: HELP in a menu stores the bar's item here, HELP in
// a line list the cursor row; the description viewer reads it. 0 until the first HELP.
#pragma once

#include <cstdint>

namespace ui {

extern int32_t help_section;

}  // namespace ui
