// The text screen's colours and effects: the values put_text, set_text_colour and the menus take.
// A colour is 0-7 (bit 0 blue, bit 1 red, bit 2 green); effects are summed.
#pragma once

#include <cstdint>

namespace device {

inline constexpr int32_t kColourBlack = 0;
inline constexpr int32_t kColourBlue = 1;
inline constexpr int32_t kColourRed = 2;
inline constexpr int32_t kColourMagenta = 3;
inline constexpr int32_t kColourGreen = 4;
inline constexpr int32_t kColourCyan = 5;
inline constexpr int32_t kColourYellow = 6;
inline constexpr int32_t kColourWhite = 7;

inline constexpr int32_t kEffectNone = 0;
inline constexpr int32_t kEffectBlink = 1;
inline constexpr int32_t kEffectReverse = 2;
inline constexpr int32_t kEffectUnderline = 4;

}  // namespace device
