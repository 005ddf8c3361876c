#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "screens/computation_screens.h"
#include "screens/screen_messages.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/numeric_entry.h"

namespace screens {

using namespace device;
using namespace ui;

namespace {
constexpr const char* kFormat = "(F9.4)";
constexpr int32_t kRowA = 16;
constexpr int32_t kRowB = 17;
constexpr int32_t kFieldColumn = 69;
}  // namespace

int32_t parameter_entry(double& a, double& b) {
  static const std::string kLabelA = to_sjis(" A = [         ]");
  static const std::string kLabelB = to_sjis(" B = [         ]");
  // A negative exponent overflows where the model is small, so it is refused like a term count.
  static const std::string kNegativeB = to_sjis("数値が小さすぎます(最小0)．");
  menu_box(kRowA, kRowB, kBoxDraw);
  put_text(kRowA, kMenuColumn, kLabelA, kColourWhite, kEffectNone);
  put_text(kRowB, kMenuColumn, kLabelB, kColourWhite, kEffectNone);
  show_number(kRowA, kFieldColumn, kFormat, a, kColourWhite, kEffectNone);
  show_number(kRowB, kFieldColumn, kFormat, b, kColourWhite, kEffectNone);
  int32_t key = 0;
  for (;;) {
    enter_double(kRowA, kFieldColumn, a, kFormat, key);
    if (key == keys::kEsc) break;
    for (;;) {
      const double old_b = b;
      enter_double(kRowB, kFieldColumn, b, kFormat, key);
      if (key != keys::kReturn || b >= 0.0) break;
      b = old_b;
      show_number(kRowB, kFieldColumn, kFormat, b, kColourWhite, kEffectNone);
      show_error(kNegativeB);
    }
    if (key != keys::kUp && key != keys::kDown) break;
  }
  clear_message_row();
  return key;
}

}  // namespace screens
