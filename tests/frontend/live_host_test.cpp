// What the window, the page and the script host share: the tone rule, the live clock, typed
// text, the focus-lost release and the one key table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/headless/script_host.h"
#include "frontend/live/key_input.h"
#include "frontend/live/key_table.h"
#include "frontend/live/live_clock.h"
#include "frontend/live/pc_key_map.h"
#include "machine/machine.h"
#include "machine/tone_rule.h"

namespace {

namespace scan = machine::scan;

TEST(ToneRule, BelowTwentyMillisecondsAClickElseWholeTicks) {
  struct Case {
    int ms;
    machine::TonePlan plan;
  };
  const Case cases[] = {{-5, {true, 3, 0}},         {0, {true, 3, 0}},     {19, {true, 3, 0}},
                        {20, {false, 20, 20}},      {29, {false, 20, 20}}, {305, {false, 300, 300}},
                        {1500, {false, 1500, 1500}}};
  for (const Case& c : cases) EXPECT_EQ(machine::tone_plan(c.ms), c.plan) << c.ms << " ms";
}

TEST(LiveClock, MachineClockFollowsTheWallClockInWholeMillisecondsAndWaitsExactly) {
  machine::Machine m;
  live::LiveClock clock(100.0);
  std::vector<uint64_t> seen;
  auto at = [&](double wall) {
    clock.catch_up(m, wall);
    seen.push_back(m.now_ms());
  };
  at(110.7);  // 10 whole ms; the 0.7 waits for the next
  at(110.9);
  at(111.8);
  clock.pass(m, 40);  // a sleep of 40 ms, whatever the wall clock did meanwhile
  seen.push_back(m.now_ms());
  at(140.0);  // the wall clock behind the mark: the overshoot of the sleep is not counted twice
  at(152.5);
  clock.pass(m, -3);
  seen.push_back(m.now_ms());
  EXPECT_EQ(seen, (std::vector<uint64_t>{10, 10, 11, 51, 51, 52, 52}));
  EXPECT_EQ(clock.mark_ms(), 152.0);
}

TEST(LiveClock, BlinkingShowsInTheFirstHalfOfEverySecond) {
  const struct {
    double ms;
    bool visible;
  } cases[] = {{0, true}, {499.9, true}, {500, false}, {999.9, false}, {1000, true}, {2750, false}};
  for (const auto& c : cases) EXPECT_EQ(live::blink_visible(c.ms), c.visible) << c.ms;
}

TEST(KeyInput, TypedTextGoesInAsWholeShiftJisCharactersWithoutControlCharacters) {
  machine::Machine m;
  EXPECT_TRUE(live::type_text(m, "a\x01\xE8\xA8\x88\r"));  // 'a', a control code, 計, CR
  std::vector<int> codes;
  for (const auto& e : m.keyboard.buffer) codes.push_back(e.code);
  EXPECT_EQ(codes, (std::vector<int>{'a', 0x8C, 0x76}));
  EXPECT_FALSE(live::type_text(m, "\x7F\t"));
  // One cell left: a double-byte character does not go in by half, and nothing after it.
  m.keyboard.buffer.clear();
  EXPECT_TRUE(live::type_text(m, std::string(machine::Keyboard::kBufferSize - 1, 'x')));
  EXPECT_FALSE(live::type_text(m, "\xE8\xA8\x88y"));
  EXPECT_EQ(m.keyboard.buffer.size(), machine::Keyboard::kBufferSize - 1);
  EXPECT_TRUE(live::type_text(m, "yz"));
  EXPECT_EQ(m.keyboard.buffer.size(), machine::Keyboard::kBufferSize);
  EXPECT_EQ(m.keyboard.buffer.back().code, 'y');
}

TEST(KeyInput, ReleaseEverythingLetsEveryKeyAndButtonGoUp) {
  machine::Machine m;
  m.keyboard.press(scan::kShift, 0);
  m.keyboard.press(scan::kUp, 0);
  m.mouse.left = m.mouse.right = true;
  live::release_everything(m);
  EXPECT_FALSE(m.keyboard.is_down(scan::kShift));
  EXPECT_FALSE(m.keyboard.is_down(scan::kUp));
  EXPECT_FALSE(m.mouse.left || m.mouse.right);
}

// The script's tokens, the window's keys and the page's (through the window's numbers) meet in
// one table: every token gives its key's scan and character code.
TEST(KeyTable, ScriptTokensAndPcKeysGiveTheSameMachineKeys) {
  struct Case {
    const char* token;
    uint8_t scan, code;
    int pc_key;  // the window's key number for it
  };
  namespace k = live::sdlk;
  const Case cases[] = {
      {"ESC", scan::kEsc, 0x1B, k::kEscape},
      {"RETURN", scan::kReturn, 0x0D, k::kReturn},
      {"BS", scan::kBackspace, 0x08, k::kBackspace},
      {"TAB", scan::kTab, 0x09, k::kTab},
      {"ROLLUP", scan::kRollUp, 0, k::kPageDown},
      {"ROLLDOWN", scan::kRollDown, 0, k::kPageUp},
      {"INS", scan::kIns, 0, k::kInsert},
      {"DEL", scan::kDel, 0, k::kDelete},
      {"UP", scan::kUp, 0, k::kUp},
      {"DOWN", scan::kDown, 0, k::kDown},
      {"LEFT", scan::kLeft, 0, k::kLeft},
      {"RIGHT", scan::kRight, 0, k::kRight},
      {"HOME", scan::kHomeClr, 0, k::kHome},
      {"HELP", scan::kHelp, 0, k::kEnd},
      {"STOP", scan::kStop, 0, k::kF11},
      {"COPY", scan::kCopy, 0, k::kF12},
      {"F1", 0x62, 0, k::kF1},
      {"F2", 0x63, 0, k::kF1 + 1},
      {"F9", 0x6A, 0, k::kF1 + 8},
      {"F10", 0x6B, 0, k::kF10},
  };
  for (const Case& c : cases) {
    const std::optional<live::MachineKey> key = headless::key_by_name(c.token);
    ASSERT_TRUE(key) << c.token;
    EXPECT_EQ(key->scan, c.scan) << c.token;
    EXPECT_EQ(key->code, c.code) << c.token;
    EXPECT_EQ(live::special_key(c.pc_key, true), (live::MachineKey{c.scan, c.code})) << c.token;
  }
  for (const char* word : {"", "SHIFT", "CTRL", "esc", "F0", "F01", "F11", "F100", "RETURN "}) {
    EXPECT_FALSE(headless::key_by_name(word)) << '"' << word << '"';
  }
  EXPECT_EQ(live::machine_key(live::Key::kShift), (live::MachineKey{scan::kShift, 0}));
  EXPECT_EQ(live::machine_key(live::Key::kCtrl), (live::MachineKey{scan::kCtrl, 0}));
}

}  // namespace
