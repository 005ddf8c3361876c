// The furniture of a graph: frame, axes with short and long ticks and numbers.
// A negative `every` makes an axis logarithmic; |every| is the spacing of the numbered ticks.
#pragma once

// User window for the data ranges, the bottom and left axes with numbers, and by style:
// 0 bare axes, 1 closed frame, 2 closed frame over the screen grid, 3 closed frame under a
// dashed grid on both devices.
void draw_frame_axes(float x_min, float x_max, float x_step, int x_every, float y_min, float y_max,
                     float y_step, int y_every, float size, int style);
// label_mode: 0 no numbers, 1 above the ticks, 2 below the axis, 3 below, reading upwards.
void draw_x_axis(float from, float to, float step, int every, float y_position, float minor, float major,
                 float size, int label_mode);
// label_mode: 0 no numbers, 1 right of the ticks, 2 left of the axis, 3 right of the axis.
void draw_y_axis(float from, float to, float step, int every, float x_position, float minor, float major,
                 float size, int label_mode);
