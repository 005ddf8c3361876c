#include "screens/screen_messages.h"

#include "device/sjis.h"
#include "device/text_attributes.h"
#include "ui/message_row.h"

namespace screens {

using namespace device;
using namespace ui;

void show_escape_hint() {
  static const std::string kHint = to_sjis("[ESC]戻る");
  show_message(kHint, kColourWhite);
}

void show_computing() {
  static const std::string kComputing = to_sjis("計算中    ");
  show_message(kComputing, kColourYellow);
}

}  // namespace screens
