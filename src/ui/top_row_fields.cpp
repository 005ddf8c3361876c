#include <algorithm>
#include <string>

#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graphics_state.h"
#include "ui/menu.h"

namespace ui {

using namespace device;
using namespace graph;

namespace {

// At most max_bytes of text without trailing blanks, never ending on half a double-byte character.
std::string_view field_text(std::string_view text, int max_bytes) {
  const int n = std::min(text_length(text), max_bytes);
  int cut = 0;
  for (int i = 0; i < n;) {
    const int size = is_lead_byte(static_cast<uint8_t>(text[i])) ? 2 : 1;
    if (i + size > n) break;
    i += size;
    cut = i;
  }
  return text.substr(0, cut);
}

void show_top_field(int field_column, int text_column, int blanks, int max_bytes, std::string_view text,
                    int32_t colour, int32_t effect) {
  ensure_graphics();
  put_text(kTitleRow, field_column, std::string(blanks, ' '), colour, effect);
  put_text(kTitleRow, text_column, field_text(text, max_bytes), colour, effect);
}

}  // namespace

void show_program_name(std::string_view text, int32_t colour, int32_t effect) {
  show_top_field(2, 3, 14, 13, text, colour, effect);
}

void show_screen_title(std::string_view text, int32_t colour, int32_t effect) {
  show_top_field(kMenuColumn, kMenuColumn, 17, 17, text, colour, effect);
}

}  // namespace ui
