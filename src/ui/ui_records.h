// Power-on reset of the text-mode interface's own records.
#pragma once

namespace ui {

// help_section back to 0, the menu box colour back to 0.
void reset_ui_records();

}  // namespace ui
