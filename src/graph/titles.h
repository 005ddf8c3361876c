// Texts around a graph: axis titles, free titles and legend lines.
#pragma once

#include <string_view>

namespace graph {

// Centred under frame_area, its top `offset` page units above the frame's bottom (negative: below).
void draw_x_title(float offset, std::string_view text);
// Turned by 90 degrees, centred on the frame's left edge moved by `offset`.
void draw_y_title(float offset, std::string_view text);
// A text with settings of its own at (x, y) in the current coordinate mode; origin kOrigin...
// (graph/text_origins.h).
void draw_title(float size, float angle, int origin, int pen, std::string_view text, float x, float y);
// A 9.3-unit line sample in line_type, then the text in pen 1 (page units). Nothing for a blank text.
void draw_legend(int line_type, float size, int pen, std::string_view text, float x, float y);

}  // namespace graph
