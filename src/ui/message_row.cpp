#include "ui/message_row.h"

#include "device/screen_geometry.h"
#include "device/text_attributes.h"
#include "device/text_screen.h"
#include "device/timer.h"

namespace ui {

using namespace device;

void show_message_at(int32_t column, std::string_view sjis_text, int32_t colour, int32_t tone_ms) {
  put_text(kMessageRow, column, sjis_text, colour, kEffectNone);
  if (tone_ms != kSilent) beep(tone_ms);
}

void show_message(std::string_view sjis_text, int32_t colour, int32_t tone_ms) {
  show_message_at(kMessageColumn, sjis_text, colour, tone_ms);
}

void show_error(std::string_view sjis_text) {
  show_message(sjis_text, kColourRed, kErrorToneMs);
}

}  // namespace ui
