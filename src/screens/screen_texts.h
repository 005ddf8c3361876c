// The computation screens' texts in both editions (text/edition.h); their menu items are in
// screens/computation_kinds.h.
#pragma once

#include <array>

#include "text/edition.h"

namespace screens::texts {

// Row 20.
inline constexpr text::edition_text kEscapeHint{"[ESC]戻る", "[ESC]Back"};
inline constexpr text::edition_text kComputing{"計算中    ", "Computing"};
// The square-wave screen's has no blanks after it, but nothing else stands on row 20 while it shows
// and the menu clears the row after it: the English one takes the room the other screens' has.
inline constexpr text::edition_text kSquareWaveComputing{"計算中", "Computing"};
inline constexpr text::edition_text kNegativeB{"数値が小さすぎます(最小0)．", "Too small (minimum 0)."};
inline constexpr text::edition_text kTooManyTerms{"数値が大きすぎます(最大25)．", "Too large (maximum 25)."};
inline constexpr text::edition_text kNothingPlotted{"曲線未プロットです", "No curve plotted"};
inline constexpr text::edition_text kPlotting{"プロッタ出力中", "Plotting..."};
// The panel: the Coltman screen's questions.
inline constexpr text::edition_text kNormaliseLabel{" 正規化 ", " M(0)=1?"};
inline constexpr text::edition_text kTermCountLabel{"換算式の項数 [  ]", "No. of terms [  ]"};

inline constexpr std::array kAll{&kEscapeHint, &kComputing,      &kSquareWaveComputing,
                                 &kNegativeB,  &kTooManyTerms,   &kNothingPlotted,
                                 &kPlotting,   &kNormaliseLabel, &kTermCountLabel};

}  // namespace screens::texts
