#include "ui/ui_records.h"

#include "ui/help_section.h"
#include "ui/menu.h"

namespace ui {

void reset_ui_records() {
  help_section = 0;
  detail::reset_menu_box_state();
}

}  // namespace ui
