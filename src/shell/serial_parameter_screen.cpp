#include <array>
#include <string>
#include <vector>

#include "text/fortran_format.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "shell/serial_line_setup.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/prompts.h"

namespace {

constexpr int32_t kItemCount = 6;
constexpr int32_t kEndItem = 6;  // " 設定終了  "
constexpr int kFirstRow = 12;
constexpr int kLabelColumn = 63;
constexpr int kLastLabelColumn = 73;
constexpr int kFieldColumn = 74;
constexpr size_t kLabelWidth = 11;
constexpr size_t kFieldWidth = 6;
constexpr int32_t kBuiltInChannel = 1;  // the only channel whose rate the program sets

// The next value of a parameter, or the first allowed one once the step leaves the allowed range
// (so a value read from an edited settings file comes back onto the ladder).
int32_t step_or_wrap(long long next, int32_t first, int32_t last) {
  return next >= first && next <= last ? static_cast<int32_t>(next) : first;
}

int32_t next_channel(int32_t channel) {
  return step_or_wrap(channel + 1LL, 1, 3);
}
int32_t next_baud(int32_t baud) {
  return step_or_wrap(baud * 2LL, 75, 9600);  // 75, 150 ... 9600, then 75
}
int32_t next_data_bits(int32_t bits) {
  return step_or_wrap(bits + 1LL, 7, 8);
}
int32_t next_stop_bits(int32_t bits) {
  return step_or_wrap(bits + 1LL, 1, 2);
}
int32_t next_parity(int32_t parity) {
  return step_or_wrap(parity + 1LL, 0, 2);  // none, odd, even
}

std::string number_field(int32_t value) {
  return "[" + format_integer("(I4)", value) + "]";
}

std::string parity_field(int32_t parity) {
  static const std::array<std::string, 3> kTexts = {to_sjis("   無 "), to_sjis(" 奇数 "), to_sjis(" 偶数 ")};
  // Any value but none and odd means even, as the line itself takes it.
  return kTexts[parity == 0 ? 0 : parity == 1 ? 1 : 2];
}

std::vector<std::string> parameter_labels() {
  std::vector<std::string> items;
  for (const char* label :
       {" ﾁｬﾝﾈﾙ番号 ", " 転送速度  ", " ﾃﾞｰﾀ･ﾋﾞｯﾄ ", " ｽﾄｯﾌﾟﾋﾞｯﾄ ", " ﾊﾟﾘﾃｨﾁｪｯｸ ", " 設定終了  "}) {
    std::string item = to_sjis(label);
    item.resize(kLabelWidth + kFieldWidth, ' ');
    items.push_back(item);
  }
  return items;
}

}  // namespace

void serial_parameter_screen(int32_t& channel, int32_t& baud, int32_t& data_bits, int32_t& stop_bits,
                             int32_t& parity, int32_t& end_key) {
  std::vector<std::string> items = parameter_labels();
  // RETURN at once accepts the parameters as shown.
  int32_t position = kEndItem;
  menu_box(kFirstRow, kFirstRow + kItemCount - 1, kBoxDraw);
  set_text_window(kFirstRow, kFirstRow + kItemCount - 1, kLabelColumn, kLastLabelColumn);
  for (;;) {
    const std::array<std::string, kItemCount> fields = {
        number_field(channel),   channel == kBuiltInChannel ? number_field(baud) : std::string("[----]"),
        number_field(data_bits), number_field(stop_bits),
        parity_field(parity),    std::string(kFieldWidth, ' ')};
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
        channel = next_channel(channel);
        break;
      case 2:
        if (channel == kBuiltInChannel) baud = next_baud(baud);
        break;
      case 3:
        data_bits = next_data_bits(data_bits);
        break;
      case 4:
        stop_bits = next_stop_bits(stop_bits);
        break;
      case 5:
        parity = next_parity(parity);
        break;
      case kEndItem:
        end_key = keys::kReturn;
        return;
      default:  // HELP: the list again, on the same row
        break;
    }
  }
}
