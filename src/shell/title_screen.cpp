#include "shell/title_screen.h"

#include <array>
#include <iterator>
#include <string>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/grid.h"
#include "shell/shell_texts.h"

namespace shell {

using namespace device;
using namespace graph;

namespace {

struct title_line {
  int row;
  int column;
  const text::edition_text* text;
};

// The first line is written in two halves; the second starts in the column right after the
// first, so no character is split where they meet. Each of the lower lines fills 30 columns.
constexpr title_line kLines[] = {
    {7, 5, &texts::kTitleFirstHalf}, {7, 41, &texts::kTitleSecondHalf}, {8, 12, &texts::kTitleName},
    {9, 12, &texts::kTitleVersion},  {11, 12, &texts::kTitleSubject},   {12, 12, &texts::kTitlePurpose},
    {13, 12, &texts::kTitleEdition},
};

}  // namespace

void title_screen() {
  draw_background_grid(10.0f, 10.0f);
  for (const title_line& line : kLines)
    put_text(line.row, line.column, edition_sjis(*line.text), kColourWhite, kEffectNone);
}

}  // namespace shell
