// Text origins of the stroke font (set_text_origin, draw_title): which point of a text stands on
// the current position. Start, centre or end of the text; the bottom of its character cell, the
// cell's middle (0.85 sizes up) or its top (1.7 sizes up). Other codes shift nothing, as 1 does.
#pragma once

#include <cstdint>

namespace graph {

inline constexpr int32_t kOriginStartBottom = 1;
inline constexpr int32_t kOriginStartMiddle = 2;  // the layer's default
inline constexpr int32_t kOriginStartTop = 3;
inline constexpr int32_t kOriginCentreBottom = 4;
inline constexpr int32_t kOriginCentreMiddle = 5;
inline constexpr int32_t kOriginCentreTop = 6;
inline constexpr int32_t kOriginEndBottom = 7;
inline constexpr int32_t kOriginEndMiddle = 8;
inline constexpr int32_t kOriginEndTop = 9;

}  // namespace graph
