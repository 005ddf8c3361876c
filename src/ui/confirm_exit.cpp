#include <string>

#include "device/screen_setup.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "ui/prompts.h"

void confirm_exit(int32_t& result) {
  static const std::string kQuestion = to_sjis(" 終了");
  static const std::string kBlankRow(79, ' ');
  set_output_device(kTextToScreen);
  for (;;) {
    put_text(20, 1, kQuestion, 7, 0);
    int32_t answer = kAnswerYes;
    ask_yes_no(20, 6, answer);
    put_text(20, 1, kBlankRow, 7, 0);
    if (answer == kAnswerYes) {
      result = 0;
      show_cursor(1);
      graphics_close();
      return;
    }
    if (answer == kAnswerNo) {
      result = 1;
      return;
    }
    // ESC or a lower-case letter decides nothing: ask again.
  }
}
