#include "ui/help_section.h"

namespace ui {

int32_t help_section = 0;

}  // namespace ui
