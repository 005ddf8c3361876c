#include "shell/serial_line_setup.h"

#include <array>
#include <string>
#include <vector>

#include "device/screen_geometry.h"
#include "device/serial_port.h"
#include "device/sjis.h"
#include "device/text_attributes.h"
#include "device/text_screen.h"
#include "device/timer.h"
#include "shell/shell_texts.h"
#include "text/fortran_format.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/prompts.h"

namespace shell {

using namespace text;
using namespace device;
using namespace ui;

namespace {

constexpr int32_t kItemCount = 6;
constexpr int32_t kEndItem = 6;  // " 設定終了  "
constexpr int kFirstRow = kSerialParametersTopRow;
static_assert(kFirstRow + kItemCount - 1 == kLastBoxRow);
constexpr int kLabelColumn = 63;
constexpr int kLastLabelColumn = 73;
constexpr int kFieldColumn = 74;
constexpr size_t kLabelWidth = 11;
constexpr size_t kFieldWidth = 6;

// The next value of a parameter, or the first allowed one once the step leaves the allowed range
// (so a value read from an edited settings file comes back onto the ladder).
[[nodiscard]] int32_t step_or_wrap(long long next, int32_t first, int32_t last) {
  return next >= first && next <= last ? static_cast<int32_t>(next) : first;
}

[[nodiscard]] int32_t next_channel(int32_t channel) {
  return step_or_wrap(channel + 1LL, kBuiltInChannel, kLastChannel);
}
[[nodiscard]] int32_t next_baud(int32_t baud) {
  return step_or_wrap(baud * 2LL, kLowestBaud, kHighestBaud);  // 75, 150 ... 9600, then 75
}
[[nodiscard]] int32_t next_data_bits(int32_t bits) {
  return step_or_wrap(bits + 1LL, kSevenDataBits, kEightDataBits);
}
[[nodiscard]] int32_t next_stop_bits(int32_t bits) {
  return step_or_wrap(bits + 1LL, kOneStopBit, kTwoStopBits);
}
[[nodiscard]] int32_t next_parity(int32_t parity) {
  return step_or_wrap(parity + 1LL, kParityNone, kParityEven);  // none, odd, even
}

[[nodiscard]] std::string number_field(int32_t value) {
  return "[" + text::format_integer("(I4)", value) + "]";
}

[[nodiscard]] std::string parity_field(int32_t parity) {
  // Any value but none and odd means even, as the line itself takes it.
  return edition_sjis(parity == kParityNone  ? texts::kParityNone
                      : parity == kParityOdd ? texts::kParityOdd
                                             : texts::kParityEven);
}

// The boards' rates are not the program's to set: on channels 2 and 3 the field shows "----".
// Any other channel value (one from a hand-edited settings file) shows its rate.
[[nodiscard]] std::string baud_field(const serial_line_parameters& line) {
  const bool board = line.channel > kBuiltInChannel && line.channel <= kLastChannel;
  return board ? std::string("[----]") : number_field(line.baud_rate);
}

[[nodiscard]] std::vector<std::string> parameter_labels() {
  std::vector<std::string> items;
  for (const text::edition_text* label :
       {&texts::kSerialChannel, &texts::kSerialBaud, &texts::kSerialDataBits, &texts::kSerialStopBits,
        &texts::kSerialParity, &texts::kSerialDone}) {
    std::string item = edition_sjis(*label);
    item.resize(kLabelWidth + kFieldWidth, ' ');
    items.push_back(item);
  }
  return items;
}

}  // namespace

void serial_parameter_screen(serial_line_parameters& line, int32_t& end_key) {
  std::vector<std::string> items = parameter_labels();
  // RETURN at once accepts the parameters as shown.
  int32_t position = kEndItem;
  menu_box(kFirstRow, kFirstRow + kItemCount - 1, kBoxDraw);
  set_text_window(kFirstRow, kFirstRow + kItemCount - 1, kLabelColumn, kLastLabelColumn);
  for (;;) {
    const std::array<std::string, kItemCount> fields = {
        number_field(line.channel),   baud_field(line),          number_field(line.data_bits),
        number_field(line.stop_bits), parity_field(line.parity), std::string(kFieldWidth, ' ')};
    for (int32_t i = 0; i < kItemCount; ++i) {
      items[i].replace(kLabelWidth, kFieldWidth, fields[i]);
      put_text(kFirstRow + i, kFieldColumn, fields[i], kColourWhite, kEffectNone);
    }
    int32_t first = 1;
    choose_line(fixed_list(kItemCount), items, first, kColourGreen, kColourWhite, position);
    switch (position) {
      case keys::kEsc:
        end_key = keys::kEsc;
        return;
      case 1:
        line.channel = next_channel(line.channel);
        break;
      case 2:
        if (line.channel == kBuiltInChannel) line.baud_rate = next_baud(line.baud_rate);
        break;
      case 3:
        line.data_bits = next_data_bits(line.data_bits);
        break;
      case 4:
        line.stop_bits = next_stop_bits(line.stop_bits);
        break;
      case 5:
        line.parity = next_parity(line.parity);
        break;
      case kEndItem:
        end_key = keys::kReturn;
        return;
      default:  // HELP: the list again, on the same row
        break;
    }
  }
}

namespace {

constexpr int kReplyLength = 30;

// A red message on row 20 for the length of the error tone; the place is blank again afterwards.
void show_for_one_tone(int column, const std::string& sjis_text) {
  show_message_at(column, sjis_text, kColourRed, kErrorToneMs);
  show_message_at(column, std::string(sjis_text.size(), ' '), kColourWhite);
}

}  // namespace

void check_plotter_line(const serial_line_parameters& line, int32_t& result) {
  // A slow line needs longer for the same bytes.
  const int32_t timeout_ms = line.baud_rate >= 2400 ? 100 : 200;
  int32_t status = kSerialLineRefused;
  serial_open(line, timeout_ms, status);
  if (status != kSerialLineUsable) {
    show_for_one_tone(60, edition_sjis(texts::kNotConnected));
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
  show_for_one_tone(65, edition_sjis(texts::kNoAnswer));
  result = kPlotterLineFailed;
}

}  // namespace shell
