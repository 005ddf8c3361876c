#include "screens/screen_messages.h"

#include "device/sjis.h"
#include "device/text_attributes.h"
#include "screens/screen_texts.h"
#include "ui/message_row.h"

namespace screens {

using namespace device;
using namespace ui;

void show_escape_hint() {
  show_message(edition_sjis(texts::kEscapeHint), kColourWhite);
}

void show_computing() {
  show_message(edition_sjis(texts::kComputing), kColourYellow);
}

}  // namespace screens
