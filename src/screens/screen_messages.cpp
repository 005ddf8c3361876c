#include "screens/screen_messages.h"

#include "device/sjis.h"
#include "device/text_screen.h"
#include "device/timer.h"

namespace {
constexpr int kWhite = 7;
constexpr int kRed = 2;
constexpr int kYellow = 6;
constexpr int kErrorTone = 1500;
}  // namespace

void show_escape_hint() {
  static const std::string kHint = to_sjis("[ESC]戻る");
  put_text(20, 1, kHint, kWhite, 0);
}

void show_computing() {
  static const std::string kComputing = to_sjis("計算中    ");
  put_text(20, 1, kComputing, kYellow, 0);
}

void show_error(const std::string& sjis_text) {
  put_text(20, 1, sjis_text, kRed, 0);
  beep(kErrorTone);
}
