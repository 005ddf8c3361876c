/*
 * Checks the conversions between UTF-8, Shift-JIS and JIS on chosen texts and codes, then on the
 * whole 94 x 94 JIS plane. Unconvertible input is replaced rather than refused: by '?' on the way
 * to Shift-JIS, by U+FFFD on the way back.
 */
#include "device/sjis.h"

#include <gtest/gtest.h>

#include <string>

#include "support/layers.h"

namespace {

TEST(Sjis, ConvertsSourceTextsAndMarksWhatHasNoShiftJisForm) {
  EXPECT_EQ(to_sjis("計算中"), "\x8C\x76\x8E\x5A\x92\x86");
  EXPECT_EQ(to_sjis("ｺﾙﾄﾏﾝ①"), "\xBA\xD9\xC4\xCF\xDD\x87\x40");
  // The emoji is four UTF-8 bytes but one character, so it gives a single '?'.
  EXPECT_EQ(to_sjis("a😀b"), "a?b");
  EXPECT_EQ(to_sjis("a\xFF"
                    "b"),
            "a?b");  // not UTF-8 at all
}

TEST(Sjis, BackToUtf8NeverFails) {
  EXPECT_EQ(sjis_to_utf8("\x8C\x76\x8E\x5A\x92\x86 A\xBA"), "計算中 Aｺ");
  EXPECT_EQ(sjis_to_utf8("A\xA0"
                         "B"),
            "A\uFFFD"
            "B");
  EXPECT_EQ(sjis_to_utf8("A\x82"), "A\uFFFD");  // lead byte without its trail
}

TEST(Sjis, LeadBytes) {
  struct Case {
    int byte, flag;
  } cases[] = {{0x40, 0}, {0x80, 0}, {0x81, 1}, {0x9F, 1}, {0xA0, 0},
               {0xDF, 0}, {0xE0, 1}, {0xFC, 1}, {0xFD, 0}, {-0x7F, 1}};  // -7Fh: 81h as a signed char
  for (const auto& c : cases) {
    // Starts at neither 0 nor 1, so a call that left the flag alone would fail.
    int flag = -1;
    is_lead_byte(c.byte, flag);
    EXPECT_EQ(flag, c.flag) << std::hex << c.byte;
  }
}

TEST(Sjis, JisArithmetic) {
  struct Case {
    uint16_t sjis, jis;
  } cases[] = {{0x8140, 0x2121}, {0x889F, 0x3021}, {0x8ABF, 0x3441}, {0x9FFC, 0x5E7E},
               {0xE040, 0x5F21}, {0xEAA4, 0x7426}, {0x8740, 0x2D21}};
  for (const auto& c : cases) {
    EXPECT_EQ(sjis_to_jis(c.sjis), c.jis) << std::hex << c.sjis;
    EXPECT_EQ(jis_to_sjis(c.jis), c.sjis) << std::hex << c.jis;
  }
  for (int j1 = 0x21; j1 <= 0x7E; ++j1)
    for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
      const auto jis = static_cast<uint16_t>(j1 << 8 | j2);
      // Going there and back must return each code, so no two JIS codes may share a Shift-JIS one.
      ASSERT_EQ(sjis_to_jis(jis_to_sjis(jis)), jis) << std::hex << jis;
    }
}

}  // namespace
