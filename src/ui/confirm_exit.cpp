#include <string>

#include "device/screen_geometry.h"
#include "device/screen_setup.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "ui/message_row.h"
#include "ui/prompts.h"

namespace ui {

using namespace device;

void confirm_exit(int32_t& result) {
  static const std::string kQuestion = to_sjis(" 終了");
  static const std::string kBlankRow(79, ' ');
  set_output_device(kTextToScreen);
  for (;;) {
    show_message(kQuestion, kColourWhite);
    int32_t answer = kAnswerYes;
    ask_yes_no(kMessageRow, 6, answer);
    show_message(kBlankRow, kColourWhite);
    if (answer == kAnswerYes) {
      result = kLeaveProgram;
      show_cursor(kCursorShown);
      graphics_close();
      return;
    }
    if (answer == kAnswerNo) {
      result = kStayInProgram;
      return;
    }
    // ESC or a lower-case letter decides nothing: ask again.
  }
}

}  // namespace ui
