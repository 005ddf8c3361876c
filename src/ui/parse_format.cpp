#include <string_view>

#include "ui/field_editor.h"
#include "ui/numeric_entry.h"

namespace ui {

namespace {

// The digits between two positions of the format (blanks and anything else skipped).
int32_t integer_between(std::string_view format, size_t from, size_t to) {
  int32_t value = 0;
  for (size_t i = from; i < to && i < format.size(); ++i) {
    const char c = format[i];
    if (c >= '0' && c <= '9' && value < 100000) value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void parse_format(std::string_view format, int32_t& width, int32_t& decimals, int32_t& kind) {
  size_t letter = format.find('I');
  if (letter != std::string_view::npos) {
    kind = kFieldInteger;
  } else if ((letter = format.find_first_of("EF")) != std::string_view::npos) {
    kind = kFieldReal;
  } else if ((letter = format.find('A')) != std::string_view::npos) {
    kind = kFieldText;
  } else {
    kind = kFieldNoFormat;
    width = 0;
    decimals = 0;
    return;
  }
  const size_t point = format.find('.', letter);
  const size_t close = format.find(')', point == std::string_view::npos ? letter : point);
  const size_t end = close == std::string_view::npos ? format.size() : close;
  width = integer_between(format, letter + 1, point == std::string_view::npos ? end : point);
  if (point != std::string_view::npos)
    decimals = end > point + 1 ? integer_between(format, point + 1, end) : 0;
}

}  // namespace ui
