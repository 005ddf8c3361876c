#include "shell/title_screen.h"

#include <array>
#include <iterator>
#include <string>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/grid.h"

namespace shell {

using namespace device;
using namespace graph;

namespace {

struct title_line {
  int row;
  int column;
  const char* utf8;
};

// The first line is written in two halves; the second starts in the column right after the
// first, so no character is split where they meet. Each of the lower lines fills 30 columns.
constexpr title_line kLines[] = {
    {7, 5, "【コルトマンの換算式によるＭＴＦ算出"}, {7, 41, "シミュレーション】"},
    {8, 12, "          【ＭＴＦＳＩＭＵＬ】"},      {9, 12, "                 Ver2.1       "},
    {11, 12, "   ＭＴＦと矩形波レスポンス   "},     {12, 12, "     光学系評価の学習用に     "},
    {13, 12, "  MTFSIMUL project, Linux ed. "},
};

}  // namespace

void title_screen() {
  static const auto kTexts = [] {
    std::array<std::string, std::size(kLines)> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = to_sjis(kLines[i].utf8);
    return texts;
  }();
  draw_background_grid(10.0f, 10.0f);
  for (size_t i = 0; i < std::size(kLines); ++i)
    put_text(kLines[i].row, kLines[i].column, kTexts[i], kColourWhite, kEffectNone);
}

}  // namespace shell
