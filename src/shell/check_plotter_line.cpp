#include <string>

#include "device/serial_port.h"
#include "device/sjis.h"
#include "device/text_attributes.h"
#include "device/timer.h"
#include "shell/serial_line_setup.h"
#include "ui/message_row.h"

namespace shell {

using namespace device;
using namespace ui;

namespace {

constexpr int kReplyLength = 30;

// A red message on row 20 for the length of the error tone; the place is blank again afterwards.
void show_for_one_tone(int column, const std::string& sjis_text) {
  show_message_at(column, sjis_text, kColourRed, kErrorToneMs);
  show_message_at(column, std::string(sjis_text.size(), ' '), kColourWhite);
}

}  // namespace

void check_plotter_line(const serial_line_parameters& line, int32_t& result) {
  static const std::string kNotConnected = to_sjis("電源OFFまたは未接続");
  static const std::string kNoAnswer = to_sjis("設定値が無効");
  // A slow line needs longer for the same bytes.
  const int32_t timeout_ms = line.baud_rate >= 2400 ? 100 : 200;
  int32_t status = kSerialLineRefused;
  serial_open(line, timeout_ms, status);
  if (status != kSerialLineUsable) {
    show_for_one_tone(60, kNotConnected);
    result = kPlotterLineFailed;
    return;
  }
  serial_send_line(line.channel, "IN;");
  serial_send_line(line.channel, "OC;");  // the plotter reports its pen position
  std::string reply(kReplyLength, ' ');
  int32_t count = 0;
  serial_receive_line(line.channel, reply, count);
  // What the plotter answers does not matter, only that a line came back.
  if (count > 0) {
    result = kPlotterAnswered;
    return;
  }
  show_for_one_tone(65, kNoAnswer);
  result = kPlotterLineFailed;
}

}  // namespace shell
