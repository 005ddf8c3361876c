#include "ui/field_text.h"

#include "device/sjis.h"

namespace ui {

using namespace device;

int32_t field_char_size(std::string_view text, int32_t position) {
  if (position < 1 || position > static_cast<int32_t>(text.size())) return 1;
  const bool lead = is_lead_byte(static_cast<uint8_t>(text[position - 1]));
  return lead && position < static_cast<int32_t>(text.size()) ? 2 : 1;
}

int32_t field_char_start(std::string_view text, int32_t position) {
  // Walk from the start: only then is a byte known to be a lead or a trail byte.
  int32_t start = 1;
  for (int32_t p = 1; p <= position && p <= static_cast<int32_t>(text.size());) {
    start = p;
    p += field_char_size(text, p);
  }
  return position > static_cast<int32_t>(text.size()) ? position : start;
}

}  // namespace ui
