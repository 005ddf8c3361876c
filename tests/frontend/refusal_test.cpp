// The one routine every refusal of outside input goes through (text/refusal.h): the input quoted,
// escaped and cut, the wording as written.
#include "text/refusal.h"

#include <gtest/gtest.h>

#include <string>

#include "text/message_text.h"

namespace {

TEST(Refusal, QuotesEveryInputOnOneLine) {
  EXPECT_EQ(text::refusal("--trace needs --headless"), "--trace needs --headless");
  EXPECT_EQ(text::refusal("not {}", "de"), "not 'de'");
  EXPECT_EQ(text::refusal("not {}", ""), "not ''");
  EXPECT_EQ(text::refusal("{}: there is no directory {}", "/a\nb/x", std::string("/a\nb")),
            "'/a\\x0Ab/x': there is no directory '/a\\x0Ab'");
  EXPECT_EQ(text::refusal("{}", "\r\t\x1b\x7f\x01"), "'\\x0D\\x09\\x1B\\x7F\\x01'");
  EXPECT_EQ(text::refusal("{}", std::string_view("a\0b", 3)), "'a\\x00b'");
  EXPECT_EQ(text::refusal("in {} (try {})", "it's", "x"), "in 'it's' (try 'x')");  // quotes inside stay
  // Beyond 60 bytes the input is cut before a whole character, inside the quotes.
  EXPECT_EQ(text::refusal("{}", std::string(59, 'x') + "ｱｲ"), "'" + std::string(59, 'x') + "... (65 bytes)'");
  EXPECT_EQ(
      text::refusal("{}", std::string(200, '\n')), "'" + [] {
        std::string s;
        for (int i = 0; i < 60; ++i) s += "\\x0A";
        return s;
      }() + "... (200 bytes)'");
}

TEST(Refusal, AWordingThatQuotesTheInputItselfGetsNoSecondQuotes) {
  EXPECT_EQ(text::refusal("control character in \"{}\"", "a\tb"), "control character in \"a\\x09b\"");
  EXPECT_EQ(text::refusal("\"{}\" or {}", "a", "b"), "\"a\" or 'b'");
  EXPECT_EQ(text::refusal("\"{} {}\"", "a", "b"), "\"'a' 'b'\"");  // only quotes right around one input
}

// A path or a command the user named is shown whole up to 200 bytes, only its control bytes
// escaped; a longer one keeps its start and its end (the file's own name), cut between whole
// characters, with its size.
TEST(Refusal, ANameIsShownOnOneLineWithItsStartAndEnd) {
  EXPECT_EQ(text::shown_name(std::string(100, 'x') + "\n#"), std::string(100, 'x') + "\\x0A#");
  EXPECT_EQ(text::shown_name("/tmp/a b"), "/tmp/a b");
  EXPECT_EQ(text::shown_name(std::string(200, 'd')), std::string(200, 'd'));
  const std::string deep = "/" + std::string(5000, 'd') + "/plot.hpgl";
  EXPECT_EQ(text::shown_name(deep),
            "/" + std::string(99, 'd') + "..." + std::string(90, 'd') + "/plot.hpgl (5011 bytes)");
  // The three bytes of a katakana are kept or cut together, at both ends.
  const std::string wide =
      std::string(99, 'a') + "ア" + std::string(300, '\x1b') + "イ" + std::string(98, 'z');
  EXPECT_EQ(text::shown_name(wide),
            std::string(99, 'a') + "..." + "イ" + std::string(98, 'z') + " (503 bytes)");
  // A long run of continuation bytes is no UTF-8 character: the cut stays at its place, so the
  // line keeps its length (a fuzzed --oecf name once kept 450 of its bytes).
  const std::string broken = "a" + std::string(560, '\xb4');
  EXPECT_EQ(text::shown_name(broken).size(), 100 + 3 + 100 + std::string(" (561 bytes)").size());
  EXPECT_EQ(text::shown_in_message(std::string(200, '\xb2')).size(),
            60 + 3 + std::string(" (200 bytes)").size());
}

}  // namespace
