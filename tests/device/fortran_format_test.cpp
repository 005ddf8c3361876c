/*
 * Checks that a value written through a run-time Fortran format string comes back as the exact
 * text of one field. Reals, integers and character text each go through a formatting call of their
 * own, and whole strings are compared, so blanks and signs count as much as digits. A value that
 * does not fit gives a field full of asterisks, while a format that cannot be read gives an empty
 * string. The last test covers a separate step that edits an already formatted field in place.
 */
#include "text/fortran_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The value is a double, so a float literal such as 0.3f arrives widened with its single-precision
// error, about 0.30000001, and must still give the expected digits.
struct RealCase {
  const char* format;
  double value;
  const char* text;
};

}  // namespace

TEST(FortranFormat, FixedPoint) {
  const RealCase cases[] = {
      {"(F6.2)", 0.3f, "   .30"},  // no zero before a bare decimal point
      {"(F6.2)", 0.8f, "   .80"},
      {"(F6.2)", 1.5f, "  1.50"},
      {"(F9.4)", 0.3, "    .3000"},
      {"(F9.4)", 2.0, "   2.0000"},
      {"(F9.4)", -0.25, "   -.2500"},
      {"(F9.4)", 123456789.0, "*********"},  // does not fit: the whole field is asterisks
      {"(F4.1)", 99.94, "99.9"},
      {"(F4.1)", 99.96, "****"},  // rounding carries into a fifth character
      {"(F5.3)", 0.5, " .500"},
      {"(F5.3)", 10.0, "*****"},
      {"(F5.3)", -1.0, "*****"},
      {"(F4.2)", 0.125, " .13"},  // halves away from zero
      {"(F4.2)", -0.125, "-.13"},
      {"(F6.2)", -0.001, "   .00"},  // a value that rounds to zero carries no sign
      {"(F5.0)", 0.3, "   0."},      // the only digit is kept
      {"(F4.0)", 5.0, "  5."},
      {"(F16.6)", 0.2f, "         .200000"},
      {"(F16.6)", 999999999.0, "999999999.000000"},
      {"(F 5. 2)", 3.14159, " 3.14"},  // a run-time format with embedded blanks
      {"( f 9. 4 )", 1.0, "   1.0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::format_real(c.format, c.value), c.text) << c.format << " " << c.value;
}

// F16.6 leaves nine places before the point (16 less the point and six decimals), so 1.0e9 with
// its ten digits overflows.
TEST(FortranFormat, FixedPointWiderThanSixteenIsStillOneField) {
  EXPECT_EQ(text::format_real("(F16.6)", 1.0e9), "****************");
  EXPECT_EQ(text::format_real("(F18.0)", 123456789.0), "        123456789.");
}

// The mantissa is a fraction below one. When rounding carries it to one, it is shifted and the
// exponent raised: 99995 is .99995E+05, which becomes .1000E+06. A three-digit exponent drops the
// letter E to stay four characters long.
TEST(FortranFormat, Exponent) {
  const RealCase cases[] = {
      {"(E12.4)", 12.34, "   .1234E+02"}, {"(E12.4)", -0.0001234, "  -.1234E-03"},
      {"(E12.4)", 0.0, "   .0000E+00"},   {"(E10.4)", 99995.0, " .1000E+06"},
      {"(E9.4)", 99995.0, ".1000E+06"},   {"(E10.3)", 1.0e150, "  .100+151"},
      {"(E8.4)", 12.34, "********"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::format_real(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(FortranFormat, Integers) {
  EXPECT_EQ(text::format_integer("(I6)", 0), "     0");
  EXPECT_EQ(text::format_integer("(I6)", 10000), " 10000");
  // The minus sign takes a place of its own, so I6 holds -99999 to 999999.
  EXPECT_EQ(text::format_integer("(I6)", -99999), "-99999");
  EXPECT_EQ(text::format_integer("(I6)", 999999), "999999");
  EXPECT_EQ(text::format_integer("(I6)", 1000000), "******");
  EXPECT_EQ(text::format_integer("(I6)", -100000), "******");
  EXPECT_EQ(text::format_integer("(I2)", 5), " 5");
  EXPECT_EQ(text::format_integer("(F5.1)", 3), "  3.0");
  // A real written with an integer format is rounded to the nearest, halves away from zero.
  EXPECT_EQ(text::format_real("(I3)", 2.5), "  3");
  EXPECT_EQ(text::format_real("(I3)", -2.5), " -3");
}

TEST(FortranFormat, Text) {
  EXPECT_EQ(text::format_text("(A5)", "AB"), "AB   ");
  EXPECT_EQ(text::format_text("(A2)", "ABCD"), "AB");
  EXPECT_EQ(text::format_text("(A)", "ABCD"), "ABCD");
}

TEST(FortranFormat, NothingThatIsNotANumberReachesAField) {
  EXPECT_EQ(text::format_real("(F6.2)", std::numeric_limits<double>::quiet_NaN()), "******");
  EXPECT_EQ(text::format_real("(E12.4)", std::numeric_limits<double>::infinity()), "************");
  EXPECT_EQ(text::format_real("(F6.2)", 1.0e300), "******");
  // 1.0e30 is beyond a 64-bit integer, and converting it unchecked would be undefined behaviour.
  EXPECT_EQ(text::format_real("(I6)", 1.0e30), "******");
}

TEST(FortranFormat, UnreadableFormatsGiveAnEmptyText) {
  EXPECT_EQ(text::format_real("(X6.2)", 1.0), "");
  EXPECT_EQ(text::format_real("(F)", 1.0), "");
  EXPECT_EQ(text::format_integer("(I99999)", 1), "");
  EXPECT_EQ(text::format_real("", 1.0), "");
}

// The zero uses up a leading blank, so the field keeps its width. A minus sign moves one place
// left to make room: " -.25" becomes "-0.25".
TEST(FortranFormat, AddLeadingZero) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"   .30", "  0.30"}, {"   -.2500", "  -0.2500"},
      {" -.25", "-0.25"},   {"  1.50", "  1.50"},
      {"-.25", "-.25"},  // first character not a blank: left alone
      {"  12", "  12"},  // no decimal point
      {"******", "******"}, {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    text::add_leading_zero(text);
    EXPECT_EQ(text, c.out) << '"' << c.in << '"';
  }
}
