// The furniture of a graph: frame, axes with short and long ticks and numbers.
// A negative `every` makes an axis logarithmic; |every| is the spacing of the numbered ticks.
#pragma once

namespace graph {

// draw_frame_axes's styles.
inline constexpr int kBareAxes = 0;
inline constexpr int kClosedFrame = 1;
inline constexpr int kFrameOverScreenGrid = 2;   // the closed frame over the screen grid
inline constexpr int kFrameUnderDashedGrid = 3;  // the closed frame under a dashed grid on both devices

// Label modes of draw_x_axis and draw_y_axis.
inline constexpr int kNoNumbers = 0;
inline constexpr int kXNumbersAbove = 1;         // above the ticks
inline constexpr int kXNumbersBelow = 2;         // below the axis
inline constexpr int kXNumbersBelowUpwards = 3;  // below, reading upwards
inline constexpr int kYNumbersRightOfTicks = 1;
inline constexpr int kYNumbersLeft = 2;  // left of the axis
inline constexpr int kYNumbersRightOfAxis = 3;

// User window for the data ranges, the bottom and left axes with numbers (kXNumbersBelow,
// kYNumbersLeft), and the frame by style (kBareAxes ... kFrameUnderDashedGrid).
void draw_frame_axes(float x_min, float x_max, float x_step, int x_every, float y_min, float y_max,
                     float y_step, int y_every, float size, int style);
// label_mode: kNoNumbers or kXNumbers...
void draw_x_axis(float from, float to, float step, int every, float y_position, float minor, float major,
                 float size, int label_mode);
// label_mode: kNoNumbers or kYNumbers...
void draw_y_axis(float from, float to, float step, int every, float x_position, float minor, float major,
                 float size, int label_mode);

}  // namespace graph
