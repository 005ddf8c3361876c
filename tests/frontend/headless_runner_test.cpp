#include "frontend/headless/headless_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "device/key_codes.h"
#include "key_echo_program.h"
#include "machine/render.h"
#include "support/case_names.h"
#include "support/fresh_run.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/png_file.h"
#include "support/scenario.h"

namespace {

std::string first_line(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

using Trace = std::vector<std::string>;

TEST(HeadlessRun, UsedUpScriptEndsWithStatus3) {
  ScenarioResult r = run_scenario("RETURN UP", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(r.error,
            "script used up while the program waited for a key on a screen that begins \"keys 2\" (row 1)");
  EXPECT_EQ(r.trace, Trace{"exit 3"});
  EXPECT_EQ(keys_read.size(), 2u);
}

TEST(HeadlessRun, ProgramThatReturnsEndsWithStatus0) {
  ScenarioResult r = run_scenario("RETURN ESC RETURN", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusProgramEnded);
  EXPECT_EQ(r.trace, Trace{"exit 0"});
  EXPECT_EQ(keys_read.size(), 1u);
}

TEST(HeadlessRun, TraceHasEveryToneThenTheExit) {
  ScenarioResult r = run_scenario("\"b\" RETURN \"bb\" ESC", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusProgramEnded);
  EXPECT_EQ(r.trace, (Trace{"beep 1500", "beep 1500", "beep 1500", "exit 0"}));
  EXPECT_EQ(r.tones(), (std::vector<int>{1500, 1500, 1500}));
  EXPECT_EQ(r.machine().now_ms(), 4500u);  // virtual time: the tones took no wall time
}

struct KeysCase {
  const char* script;
  std::vector<KeyRead> want;
};

class ScriptKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(ScriptKeys, ArriveAsReadKeyValues) {
  ScenarioResult r = run_scenario(GetParam().script, key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusScriptUsedUp);
  const auto& want = GetParam().want;
  ASSERT_EQ(keys_read.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(keys_read[i].kind, want[i].kind) << i;
    EXPECT_EQ(keys_read[i].shift, want[i].shift) << i;
    EXPECT_EQ(keys_read[i].key, want[i].key) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScriptKeys,
    ::testing::Values(
        KeysCase{"RETURN TAB BS HELP",
                 {{0, 0, keys::kReturn}, {0, 0, keys::kTab}, {0, 0, keys::kBackspace}, {0, 0, keys::kHelp}}},
        // A modifier is held with its key only: the next key comes without it.
        KeysCase{"SHIFT+DEL RETURN CTRL+UP SHIFT+CTRL+LEFT",
                 {{0, 1, keys::kDel}, {0, 0, keys::kReturn}, {0, 2, keys::kUp}, {0, 1, keys::kLeft}}},
        KeysCase{"MOUSE-LEFT MOUSE-UP MOUSE-DOWN MOUSE-UP",
                 {{0, 0, keys::kReturn}, {0, 0, keys::kUp}, {0, 0, keys::kDown}, {0, 0, keys::kUp}}},
        KeysCase{"\"計a \"", {{2, 0, 0x8C}, {3, 0, 0x76}, {1, 0, 'a'}, {1, 0, ' '}}},
        KeysCase{"F1 CTRL+F10 RETURN", {{0, 0, keys::kReturn}}},
        KeysCase{"COPY STOP ROLLUP", {{0, 0, keys::kCopy}, {0, 0, keys::kStop}, {0, 0, keys::kRollUp}}}),
    case_names<KeysCase>([](const KeysCase& c) { return std::string(c.script); }));

TEST(HeadlessRun, RightButtonIsEsc) {
  ScenarioResult r = run_scenario("MOUSE-RIGHT RETURN", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusProgramEnded);
  EXPECT_TRUE(keys_read.empty());
}

class HeadlessDumps : public ::testing::Test {
 protected:
  std::string dir = scenario_temp_dir();
  std::string path(const std::string& name) const { return dir + "/" + name; }
};

TEST_F(HeadlessDumps, ShowWhatTheKeyBeforeThemLedTo) {
  ScenarioResult r =
      run_scenario("text " + path("t0.txt") + " RETURN text " + path("t1.txt") + " attrs " + path("a1.txt") +
                       " UP text " + path("t2.txt") + " attrs " + path("a2.txt"),
                   key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(first_line(read_bytes(path("t0.txt"))), std::string(80, ' '));
  EXPECT_EQ(first_line(read_bytes(path("t1.txt"))), "keys 1" + std::string(74, ' '));
  EXPECT_EQ(first_line(read_bytes(path("a1.txt"))).substr(0, 14), "E5E5E5E5E5E500");
  EXPECT_EQ(first_line(read_bytes(path("t2.txt"))), "keys 2" + std::string(74, ' '));
  EXPECT_EQ(first_line(read_bytes(path("a2.txt"))).substr(0, 14), "E1E1E1E1E1E100");
  std::string text = read_bytes(path("t2.txt")), attrs = read_bytes(path("a2.txt"));
  EXPECT_EQ(text, r.text());
  EXPECT_EQ(attrs, r.attrs());
  EXPECT_EQ(std::count(attrs.begin(), attrs.end(), '\n'), 20);
  EXPECT_EQ(attrs.size(), 20u * 161u);
}

TEST_F(HeadlessDumps, LeftAfterTheExitShowTheLastScreen) {
  ScenarioResult r = run_scenario("RETURN ESC text \"" + path("end of run.txt") + "\"", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusProgramEnded);
  EXPECT_EQ(first_line(read_bytes(path("end of run.txt"))), "keys 1" + std::string(74, ' '));
}

TEST_F(HeadlessDumps, SnapIsThe640x400PictureWithBlinkingTextShown) {
  ScenarioResult r = run_scenario("HELP snap " + path("s.png"), key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusScriptUsedUp);
  std::string bytes = read_bytes(path("s.png"));
  ASSERT_GE(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));  // 640 x 400
  EXPECT_EQ(bytes[24], 8);                                                     // 8 bits a sample
  EXPECT_EQ(bytes[25], 2);                                                     // RGB
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(read_png_file(path("s.png"), width, height, pixels));
  auto shown = machine::render_screen(r.machine(), true, machine::CursorDrawing::kDrawn);
  ASSERT_NE(shown, machine::render_screen(r.machine(), false));  // there is blinking text to see
  EXPECT_EQ(pixels, shown);
}

TEST(HeadlessRun, DumpThatFailsEndsTheRunWithStatus4) {
  ScenarioResult r = run_scenario("RETURN\nRETURN text /nonexistent-dir/x.txt RETURN", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusFileNotWritten);
  EXPECT_EQ(r.error, "script:2: cannot write text file '/nonexistent-dir/x.txt': No such file or directory");
  EXPECT_EQ(r.trace, Trace{"exit 4"});
  EXPECT_EQ(keys_read.size(), 2u);  // the key after the failed dump was never pressed
}

TEST(HeadlessRun, RefusedScriptNeverStartsTheProgram) {
  key_echo_started = false;
  ScenarioResult r = run_scenario("RETURN\n  RETRUN", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusScriptRefused);
  EXPECT_EQ(r.error, "script:2: unknown token 'RETRUN'");
  EXPECT_EQ(r.trace, Trace{"exit 2"});
  EXPECT_FALSE(key_echo_started);
}

TEST(HeadlessRun, ExceptionFromTheProgramIsStatus1) {
  ScenarioResult r = run_scenario("\"b\" \"x\"", key_echo_program);
  EXPECT_EQ(r.status, headless::kStatusInternalError);
  EXPECT_EQ(r.error, "the program stopped on an internal error: x pressed");
  EXPECT_EQ(r.trace, (Trace{"beep 1500", "exit 1"}));
}

class HeadlessFiles : public ::testing::Test {
 protected:
  FreshRun run;
  std::string dir = scenario_temp_dir();
  std::string trace = dir + "/trace.txt";
};

TEST_F(HeadlessFiles, TraceFileEndsWithTheExitStatus) {
  std::string error;
  int status = run_headless(run.machine, "\"b\" RETURN", trace, key_echo_program, error);
  EXPECT_EQ(status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(error,
            "script used up while the program waited for a key on a screen that begins \"keys 2\" (row 1)");
  EXPECT_EQ(read_bytes(trace), "beep 1500\nexit 3\n");
  EXPECT_EQ(run.machine.host(), &run.host);  // the runner's own host is gone with the run
}

TEST_F(HeadlessFiles, RefusedScriptStillWritesTheTrace) {
  std::string error;
  EXPECT_EQ(run_headless(run.machine, "snap", trace, key_echo_program, error),
            headless::kStatusScriptRefused);
  EXPECT_EQ(error, "script:1: missing FILE after 'snap'");
  EXPECT_EQ(read_bytes(trace), "exit 2\n");
}

TEST_F(HeadlessFiles, UnwritableTraceIsStatus4BeforeTheProgramStarts) {
  key_echo_started = false;
  std::string error;
  EXPECT_EQ(run_headless(run.machine, "RETURN", dir + "/no/such/dir/trace.txt", key_echo_program, error),
            headless::kStatusFileNotWritten);
  EXPECT_EQ(error, "cannot write trace file '" + dir + "/no/such/dir/trace.txt': No such file or directory");
  EXPECT_FALSE(key_echo_started);
}

TEST_F(HeadlessFiles, ScriptReadFromAFile) {
  std::string script = dir + "/keys.txt";
  std::ofstream(script) << "# two keys\nRETURN\n\"b\"\n";
  EXPECT_EQ(run_headless_from_path(run.machine, script, trace, key_echo_program),
            headless::kStatusScriptUsedUp);
  EXPECT_EQ(keys_read.size(), 2u);
  EXPECT_EQ(read_bytes(trace), "beep 1500\nexit 3\n");
}

TEST_F(HeadlessFiles, MissingScriptFileIsStatus2WithOneLine) {
  ::testing::internal::CaptureStderr();
  int status = run_headless_from_path(run.machine, dir + "/none.txt", trace, key_echo_program);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, headless::kStatusScriptRefused);
  EXPECT_EQ(said, "cannot read script '" + dir + "/none.txt': No such file or directory\n");
  EXPECT_EQ(read_bytes(trace), "exit 2\n");
}

TEST_F(HeadlessFiles, AnEndlessScriptIsRefusedAtItsSizeLimit) {
  ::testing::internal::CaptureStderr();
  const int status = run_headless_from_path(run.machine, "/dev/zero", trace, key_echo_program);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, headless::kStatusScriptRefused);
  EXPECT_EQ(said,
            "script '/dev/zero' is longer than " + std::to_string(headless::kMaxScriptBytes) + " bytes\n");
  EXPECT_EQ(read_bytes(trace), "exit 2\n");
}

}  // namespace
