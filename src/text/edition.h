// The edition of the program's screens: the Japanese original's texts or the English ones. It is
// chosen once, before a program starts (--lang, the page's switch), and every screen text is a
// pair of both editions in the text table of its layer (device/device_texts.h, ui/ui_texts.h,
// screens/screen_texts.h, shell/shell_texts.h), looked up with in_edition where it is shown.
//
//   inline constexpr text::edition_text kHint{"[ESC]戻る", "[ESC]Back"};
//   show_message(device::edition_sjis(kHint), kColourWhite);   // "[ESC]Back" in the English edition
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

enum class edition { japanese, english };

// The edition every screen text is looked up in; japanese until set.
void set_edition(edition e);
[[nodiscard]] edition current_edition();

// "ja" or "en" (the --lang values); nothing for any other name.
[[nodiscard]] std::optional<edition> edition_by_name(std::string_view name);
// "ja" or "en".
[[nodiscard]] std::string_view edition_name(edition e);

// One text of the screens in both editions, UTF-8. The English text fits the cells of the
// Japanese one (ASCII and half-width katakana one cell each, other characters two).
struct edition_text {
  std::string_view ja;
  std::string_view en;
};

// Cells of a UTF-8 text on the machine's screen: ASCII and half-width katakana (U+FF61-U+FF9F)
// one, every other character two.
[[nodiscard]] int text_cells(std::string_view utf8);

// The text of edition e (UTF-8). An English text shorter than its Japanese one is padded with
// blanks to the same cells, so it covers exactly what the Japanese text covers.
[[nodiscard]] std::string in_edition(const edition_text& t, edition e);
// The same in the current edition.
[[nodiscard]] std::string in_edition(const edition_text& t);

}  // namespace text
