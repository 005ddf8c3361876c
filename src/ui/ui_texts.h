// The ui layer's screen texts in both editions (text/edition.h).
#pragma once

#include <array>

#include "text/edition.h"

namespace ui::texts {

// Row 20 of the exit question, before its [YES/NO] at column 6.
inline constexpr text::edition_text kExitQuestion{" 終了", " Exit"};

inline constexpr std::array kAll{&kExitQuestion};

}  // namespace ui::texts
