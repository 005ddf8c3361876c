// Where the graph area, the side panel and the frame around them sit on the 640 x 400 graphics
// screen, in pixels with y counted upwards from the bottom line (the graphics driver's
// coordinates). The text rows they share are in device/screen_geometry.h.
#pragma once

#include <cstdint>

namespace device {

// The whole screen.
inline constexpr int32_t kScreenLeftX = 0;
inline constexpr int32_t kScreenRightX = 639;
inline constexpr int32_t kScreenBottomY = 0;
inline constexpr int32_t kScreenTopY = 399;

// The graph area the screen device draws in: device point (ix, iy) is pixel
// (kGraphLeftX + ix, kGraphBottomY + iy), for ix 0-485 and iy 0-340.
inline constexpr int32_t kGraphWidth = 485;
inline constexpr int32_t kGraphHeight = 340;
inline constexpr int32_t kGraphLeftX = 1;
inline constexpr int32_t kGraphBottomY = 39;
inline constexpr int32_t kGraphRightX = kGraphLeftX + kGraphWidth;   // 486
inline constexpr int32_t kGraphTopY = kGraphBottomY + kGraphHeight;  // 379

// The side panel's pixel columns, between the same bottom and top lines as the graph area:
// menu boxes are drawn and cleared there.
inline constexpr int32_t kPanelLeftX = 489;
inline constexpr int32_t kPanelRightX = 636;

// The screen layout's vertical lines: left of the graph area, between it and the panel, and
// right of the panel; the dotted bands run from the first to the last.
inline constexpr int32_t kFrameLeftX = kGraphLeftX - 1;      // 0
inline constexpr int32_t kFrameDividerX = kGraphRightX + 1;  // 487
inline constexpr int32_t kFrameRightX = 638;
// The dotted bands: over the top text row, from above the graph area to the top line, and over
// text row 19, from its bottom line to below the graph area.
inline constexpr int32_t kTopBandBottomY = kGraphTopY + 1;  // 380
inline constexpr int32_t kLowerBandBottomY = 20;
inline constexpr int32_t kLowerBandTopY = kGraphBottomY - 1;  // 38

}  // namespace device
