/*
 * Turns script texts into steps with parse_script and compares the result with what the script
 * means; no step is ever run. Accepted scripts go through parse_ok, which returns the steps for a
 * test to inspect by kind, key, text and line. Refused ones come from a table of cases, or from
 * the last two tests for tokens too long for it, and are checked twice: the raw token and line in
 * ScriptError, then the sentence that describe_script_error makes of them. Each parse gets its own
 * step list and error, so the tests share no state.
 */
#include "frontend/headless/script_parser.h"

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "support/case_names.h"

namespace {

using headless::parse_script;
using headless::ScriptError;
using headless::ScriptStep;
using Kind = headless::ScriptStep::Kind;
namespace scan = machine::scan;

// A refusal here is recorded without ending the test, and the steps are returned all the same.
// Callers therefore assert the number of steps before they index into them. The description of the
// error is only built when the expectation fails.
std::vector<ScriptStep> parse_ok(const std::string& script) {
  std::vector<ScriptStep> steps;
  ScriptError error;
  EXPECT_TRUE(parse_script(script, steps, error)) << headless::describe_script_error(error);
  return steps;
}

// The fields are C strings, so a script or token in this table ends at its first NUL byte. A token
// holding NUL needs a test of its own that builds a std::string.
struct RefusedCase {
  const char* script;
  int line;
  const char* token;
  const char* message;
};

class RefusedScript : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedScript, NamesLineAndToken) {
  const RefusedCase& c = GetParam();
  std::vector<ScriptStep> steps;
  ScriptError error;
  ASSERT_FALSE(parse_script(c.script, steps, error));
  EXPECT_EQ(error.line, c.line);
  // The token is kept as it stood in the script, quotes and control bytes included; escaping
  // happens only in the message, so RE\x01TURN is compared raw here and escaped below.
  EXPECT_EQ(error.token, c.token);
  EXPECT_EQ(headless::describe_script_error(error), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedScript,
    ::testing::Values(
        RefusedCase{"RETURN\nDOWN\nRETRUN\n", 3, "RETRUN", "script:3: unknown token 'RETRUN'"},
        RefusedCase{"return", 1, "return", "script:1: unknown token 'return'"},
        RefusedCase{"F11", 1, "F11", "script:1: unknown token 'F11'"},
        RefusedCase{"F0", 1, "F0", "script:1: unknown token 'F0'"},
        RefusedCase{"# fine\nRETURN \"1.5\n\"", 2, "\"1.5", "script:2: unterminated quote '\"1.5'"},
        RefusedCase{"\"ab\\\"", 1, "\"ab\\\"", "script:1: unterminated quote '\"ab\\\"'"},
        RefusedCase{"RETURN\nsnap", 2, "snap", "script:2: missing FILE after 'snap'"},
        RefusedCase{"text # out.txt", 1, "text", "script:1: missing FILE after 'text'"},
        RefusedCase{"attrs\nout.txt", 1, "attrs", "script:1: missing FILE after 'attrs'"},
        RefusedCase{"snap \"\"", 1, "\"\"", "script:1: empty FILE after 'snap'"},
        RefusedCase{"ESC\n\nSHIFT+RETRUN", 3, "SHIFT+RETRUN",
                    "script:3: unknown key after SHIFT+ in 'SHIFT+RETRUN'"},
        RefusedCase{"CTRL+", 1, "CTRL+", "script:1: unknown key after CTRL+ in 'CTRL+'"},
        RefusedCase{"SHIFT+SHIFT+UP", 1, "SHIFT+SHIFT+UP",
                    "script:1: unknown key after SHIFT+ in 'SHIFT+SHIFT+UP'"},
        RefusedCase{"SHIFT+MOUSE-LEFT", 1, "SHIFT+MOUSE-LEFT",
                    "script:1: unknown key after SHIFT+ in 'SHIFT+MOUSE-LEFT'"},
        RefusedCase{"STOP@0", 1, "STOP@0", "script:1: poll count after @ must be 1 to 9999 in 'STOP@0'"},
        RefusedCase{"STOP@", 1, "STOP@", "script:1: poll count after @ must be 1 to 9999 in 'STOP@'"},
        RefusedCase{"DOWN@1x", 1, "DOWN@1x", "script:1: poll count after @ must be 1 to 9999 in 'DOWN@1x'"},
        RefusedCase{"STOP@10000", 1, "STOP@10000",
                    "script:1: poll count after @ must be 1 to 9999 in 'STOP@10000'"},
        RefusedCase{"STOP@@2", 1, "STOP@@2", "script:1: poll count after @ must be 1 to 9999 in 'STOP@@2'"},
        RefusedCase{"MOUSE-LEFT@2", 1, "MOUSE-LEFT@2", "script:1: unknown token 'MOUSE-LEFT@2'"},
        RefusedCase{"\"a\"b", 1, "\"a\"b", "script:1: text after the closing quote in '\"a\"b'"},
        RefusedCase{"RET\"URN\"", 1, "RET\"URN\"", "script:1: stray quote in 'RET\"URN\"'"},
        RefusedCase{"\"a\\n\"", 1, "\"a\\n\"",
                    "script:1: unknown escape '\\n' in '\"a\\n\"' (only \\\" and \\\\)"},
        RefusedCase{"\"a\tb\"", 1, "\"a\tb\"", "script:1: control character in \"a\\x09b\""},
        RefusedCase{"RE\x01TURN", 1, "RE\x01TURN", "script:1: unknown token 'RE\\x01TURN'"},
        RefusedCase{"F4294967301", 1, "F4294967301", "script:1: unknown token 'F4294967301'"},
        RefusedCase{"F99999999999999999999", 1, "F99999999999999999999",
                    "script:1: unknown token 'F99999999999999999999'"},
        RefusedCase{"F010", 1, "F010", "script:1: unknown token 'F010'"},
        RefusedCase{"\"\xff\"", 1, "\"\xff\"",
                    "script:1: invalid UTF-8 or a character without a Shift-JIS form in \"\xff\""},
        RefusedCase{
            "\"\xF0\x9F\x98\x80\"", 1, "\"\xF0\x9F\x98\x80\"",
            "script:1: invalid UTF-8 or a character without a Shift-JIS form in \"\xF0\x9F\x98\x80\""}),
    case_names<RefusedCase>([](const RefusedCase& c) {
      return std::string(c.token) + " line " + std::to_string(c.line);
    }));

TEST(ScriptParser, CommentsAndBlanksSeparateNothingButTokens) {
  auto steps = parse_ok("# a whole comment line\n  RETURN\t# after a key\r\nESC#glued\n\n   \n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].scan, scan::kReturn);
  EXPECT_EQ(steps[0].code, 0x0D);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(steps[1].scan, scan::kEsc);
  EXPECT_EQ(steps[1].code, 0x1B);
  EXPECT_EQ(steps[1].line, 3);
}

TEST(ScriptParser, QuotedTextKeepsBlanksHashesAndEscapes) {
  auto steps = parse_ok("\"a b # c\" \"say \\\"hi\\\" \\\\ end\" \"\"");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, Kind::kText);
  EXPECT_EQ(steps[0].text, "a b # c");
  EXPECT_EQ(steps[1].text, "say \"hi\" \\ end");
  EXPECT_EQ(steps[2].text, "");
}

TEST(ScriptParser, QuotedTextBecomesShiftJis) {
  auto steps = parse_ok("\"計算ｱ1\"");
  ASSERT_EQ(steps.size(), 1u);
  // The two kanji become two bytes each and the half-width kana the single byte B1. The literal is
  // split before the 1 because a hex escape takes every hex digit that follows, and \xB11 would be
  // one escape too large for a char.
  EXPECT_EQ(steps[0].text,
            "\x8C\x76\x8E\x5A\xB1"
            "1");
}

// Modifiers belong to their own token only: INS, coming after four modified keys, must have
// neither. F10 is written as kF1 + 9, which relies on the scan codes of the function keys being
// consecutive.
TEST(ScriptParser, ModifiersInEitherOrder) {
  auto steps = parse_ok("SHIFT+DEL CTRL+UP SHIFT+CTRL+LEFT CTRL+SHIFT+F10 INS");
  ASSERT_EQ(steps.size(), 5u);
  struct Want {
    uint8_t scan;
    bool shift, ctrl;
  } want[] = {{scan::kDel, true, false},
              {scan::kUp, false, true},
              {scan::kLeft, true, true},
              {static_cast<uint8_t>(scan::kF1 + 9), true, true},
              {scan::kIns, false, false}};
  // The size asserted above equals the number of rows in want, which keeps this index inside both.
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, Kind::kKey) << i;
    EXPECT_EQ(steps[i].scan, want[i].scan) << i;
    EXPECT_EQ(steps[i].shift, want[i].shift) << i;
    EXPECT_EQ(steps[i].ctrl, want[i].ctrl) << i;
  }
}

TEST(ScriptParser, EveryKeyNameIsKnown) {
  const char* names[] = {"ESC", "RETURN", "BS",   "TAB",   "ROLLUP", "ROLLDOWN", "INS",  "DEL",
                         "UP",  "DOWN",   "LEFT", "RIGHT", "HOME",   "HELP",     "STOP", "COPY"};
  std::string script;
  for (const char* n : names) script += std::string(n) + " ";
  for (int f = 1; f <= 10; ++f) script += "F" + std::to_string(f) + " ";
  auto steps = parse_ok(script);
  // The 16 names and F1 to F10 make 26 steps in the order written: STOP is at 14, COPY at 15, F1
  // at 16 and F10 at 25. For the other keys only acceptance is checked, not the scan code.
  ASSERT_EQ(steps.size(), 26u);
  EXPECT_EQ(steps[14].scan, scan::kStop);
  EXPECT_EQ(steps[15].scan, scan::kCopy);
  EXPECT_EQ(steps[16].scan, scan::kF1);
  EXPECT_EQ(steps[25].scan, scan::kF1 + 9);
}

// An at_poll of 0 marks a plain key, which is why a script may not write @0. The count does not
// carry over: RETURN has 0 although @12 stands just before it. 9999 is the highest count accepted,
// and 10000 is in the table of refusals.
TEST(ScriptParser, KeysPressedAtALookWithoutWaiting) {
  auto steps = parse_ok("STOP@3 SHIFT+DOWN@12 RETURN F10@9999");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].scan, scan::kStop);
  EXPECT_EQ(steps[0].at_poll, 3);
  EXPECT_EQ(steps[1].scan, scan::kDown);
  EXPECT_TRUE(steps[1].shift);
  EXPECT_EQ(steps[1].at_poll, 12);
  EXPECT_EQ(steps[2].at_poll, 0);
  EXPECT_EQ(steps[3].scan, scan::kF1 + 9);
  EXPECT_EQ(steps[3].at_poll, 9999);
}

// Moves are relative, with negative dy upwards. A click on the right button is told apart only by
// left being false.
TEST(ScriptParser, MouseActions) {
  auto steps = parse_ok("MOUSE-LEFT MOUSE-RIGHT MOUSE-UP MOUSE-DOWN");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, Kind::kMouseClick);
  EXPECT_TRUE(steps[0].left);
  EXPECT_EQ(steps[1].kind, Kind::kMouseClick);
  EXPECT_FALSE(steps[1].left);
  EXPECT_EQ(steps[2].kind, Kind::kMouseMove);
  EXPECT_EQ(steps[2].dy, -12);
  EXPECT_EQ(steps[3].kind, Kind::kMouseMove);
  EXPECT_EQ(steps[3].dy, 12);
}

TEST(ScriptParser, DumpCommandsTakeTheNextTokenOnTheLine) {
  auto steps = parse_ok("snap a.png text \"my dir/#1.txt\" attrs RETURN\nRETURN");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, Kind::kSnap);
  EXPECT_EQ(steps[0].text, "a.png");
  EXPECT_EQ(steps[1].kind, Kind::kTextDump);
  EXPECT_EQ(steps[1].text, "my dir/#1.txt");
  EXPECT_EQ(steps[2].kind, Kind::kAttrDump);
  EXPECT_EQ(steps[2].text, "RETURN");
  EXPECT_EQ(steps[3].kind, Kind::kKey);
  EXPECT_EQ(steps[3].line, 2);
}

}  // namespace

// The cut counts 60 bytes of input, not of output: 30 X, the NUL and 29 X, with the NUL then
// printed as four characters. The size in brackets is the whole token, 1 << 20 = 1048576 bytes, so
// the NUL must not end it early.
TEST(ScriptParser, AHugeTokenWithNulBytesIsShownCutAndEscaped) {
  std::string token(1 << 20, 'X');
  token[30] = '\0';
  std::vector<ScriptStep> steps;
  ScriptError error;
  ASSERT_FALSE(parse_script("RETURN\n" + token, steps, error));
  EXPECT_EQ(error.token, token);
  EXPECT_EQ(headless::describe_script_error(error), "script:2: unknown token '" + std::string(30, 'X') +
                                                        "\\x00" + std::string(29, 'X') +
                                                        "... (1048576 bytes)'");
}

// A quoted text keeps its own quotes in the message, around the cut.
TEST(ScriptParser, ALongQuotedTextIsShownCutInsideItsQuotes) {
  // The count covers the text without its quotes: 70 letters and the tab make 71. The tab, which
  // causes the refusal, lies beyond the 60 bytes shown and so does not appear in the message.
  const std::string inner = std::string(70, 'a') + "\t";
  std::vector<ScriptStep> steps;
  ScriptError error;
  ASSERT_FALSE(parse_script("\"" + inner + "\"", steps, error));
  EXPECT_EQ(error.token, "\"" + inner + "\"");
  EXPECT_EQ(headless::describe_script_error(error),
            "script:1: control character in \"" + std::string(60, 'a') + "... (71 bytes)\"");
}
