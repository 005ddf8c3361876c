#pragma once

namespace shell {

// The start-up picture beside the main menu: the background grid over the graph area and the
// program's title texts. Returns at once.
void title_screen();

}  // namespace shell
