#include <cmath>

#include "device/text_screen.h"
#include "ui/number_field_text.h"
#include "ui/numeric_entry.h"

namespace ui {

using namespace device;

void show_number(int32_t row, int32_t column, std::string_view format, double value, int32_t colour,
                 int32_t effects) {
  const bool integer = format.find('I') != std::string_view::npos;
  const std::string text = number_field_text(format, integer ? std::round(value) : value, integer, 15);
  put_text(row, column, std::string_view(text).substr(0, text_length(text)), colour, effects);
}

}  // namespace ui
