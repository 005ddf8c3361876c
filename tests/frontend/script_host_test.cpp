#include "frontend/headless/script_host.h"

#include <gtest/gtest.h>

#include "device/key_codes.h"
#include "device/keyboard.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

namespace scan = machine::scan;

// Reads keys until the script is used up; returns the status the host ended the run with.
int read_until_used_up(std::vector<int32_t>& keys) {
  try {
    for (;;) {
      int32_t kind, shift, key;
      read_key(kind, shift, key);
      keys.push_back(key);
    }
  } catch (const machine::RunEnded& ended) {
    return ended.status;
  }
}

TEST(ScriptHost, CommandSeesTheKeyBeforeItReleased) {
  FreshRun run;
  struct Seen {
    bool shift_down, del_down;
    size_t keys;
  };
  std::vector<Seen> seen;
  std::vector<int32_t> keys;
  auto look = [&](machine::Machine& m) {
    seen.push_back({m.keyboard.is_down(scan::kShift), m.keyboard.is_down(scan::kDel), keys.size()});
  };
  run.host.key(scan::kDel, 0, true);
  run.host.command(look);
  run.host.key(scan::kReturn, 0x0D);
  run.host.command(look);
  EXPECT_EQ(read_until_used_up(keys), 3);
  EXPECT_EQ(keys, (std::vector<int32_t>{keys::kDel, keys::kReturn}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].shift_down);
  EXPECT_FALSE(seen[0].del_down);
  EXPECT_EQ(seen[0].keys, 1u);  // after DEL was read, before RETURN was pressed
  EXPECT_EQ(seen[1].keys, 2u);
  EXPECT_FALSE(run.machine.keyboard.is_down(scan::kReturn));
}

TEST(ScriptHost, RemainingCommandsRunAndKeysAreDropped) {
  FreshRun run;
  int commands = 0;
  run.host.key(scan::kReturn, 0x0D);
  run.host.command([&](machine::Machine&) { ++commands; });
  run.host.key(scan::kEsc, 0x1B);
  run.host.command([&](machine::Machine&) { ++commands; });
  run.host.run_remaining_commands(run.machine);
  EXPECT_EQ(commands, 2);
  EXPECT_TRUE(run.host.script_empty());
  EXPECT_TRUE(run.machine.keyboard.buffer.empty());
}

TEST(ScriptHost, TypedCharacterWithoutShiftJisFormArrivesAsQuestionMark) {
  FreshRun run;
  run.host.type(
      "\xF0\x9F\x98\x80"
      "a\xE8\xA8\x88");  // an emoji, 'a', 計
  std::vector<int32_t> keys;
  EXPECT_EQ(read_until_used_up(keys), 3);
  EXPECT_EQ(keys, (std::vector<int32_t>{'?', 'a', 0x8C, 0x76}));
}

// A key meant for a look without waiting goes down at its look, counted from the last key,
// and up at the next one; the look that lets the earlier key go up does not count.
TEST(ScriptHost, KeyAtTheNthLookWithoutWaiting) {
  FreshRun run;
  run.host.key(scan::kCopy);
  run.host.key(scan::kStop, 0, false, false, 3);
  run.host.key(scan::kHomeClr, 0, false, false, 1);
  int32_t kind, shift, key;
  read_key(kind, shift, key);
  ASSERT_EQ(key, keys::kCopy);
  std::vector<int32_t> seen;
  for (int look = 0; look < 7; ++look) {
    poll_keys(shift, key);  // the first one waits for COPY to go up
    seen.push_back(key);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 0, keys::kStop, 0, keys::kHomeClr, 0, 0}));
  EXPECT_TRUE(run.host.script_empty());
}

TEST(ScriptHost, KeyForALookIsPressedAtAWaitThatComesFirst) {
  FreshRun run;
  run.host.key(scan::kDown, 0, false, false, 5);
  std::vector<int32_t> keys;
  EXPECT_EQ(read_until_used_up(keys), 3);
  EXPECT_EQ(keys, std::vector<int32_t>{keys::kDown});
}

// A real-time wait is one look, as a look without waiting is: a key for a look goes down at its
// turn, whichever kind of look that is, and up at the next. A plain key is never pressed by a
// wait, not even a plain ESC: it waits for the next key read.
TEST(ScriptHost, RealTimeWaitIsALookAndAPlainKeyWaitsForAKeyRead) {
  FreshRun run;
  machine::Machine& m = run.machine;
  run.host.key(scan::kEsc, 0x1B, false, false, 3);
  run.host.key(scan::kEsc, 0x1B);
  run.host.key(scan::kReturn, 0x0D);
  std::vector<bool> esc_down;
  std::vector<size_t> buffered;
  auto look = [&](bool real_time) {
    if (real_time)
      run.host.wait_real_time(m, 0);
    else
      run.host.poll_input(m);
    esc_down.push_back(m.keyboard.is_down(scan::kEsc));
    buffered.push_back(m.keyboard.buffer.size());
  };
  for (bool real_time : {true, false, true, true, true, true, false, true}) look(real_time);
  EXPECT_EQ(esc_down, (std::vector<bool>{false, false, true, false, false, false, false, false}));
  EXPECT_EQ(buffered, (std::vector<size_t>{0, 0, 1, 1, 1, 1, 1, 1}));
  m.keyboard.buffer.clear();
  std::vector<int32_t> keys;
  EXPECT_EQ(read_until_used_up(keys), 3);
  EXPECT_EQ(keys, (std::vector<int32_t>{keys::kEsc, keys::kReturn}));
}

TEST(ScriptHost, TonesAdvanceVirtualTimeInTicks) {
  FreshRun run;
  run.host.tone(run.machine, 1500);
  run.host.tone(run.machine, 305);
  run.host.tone(run.machine, 10);  // a click takes no time
  run.host.sleep(run.machine, 40);
  EXPECT_EQ(run.machine.now_ms(), 1500u + 300u + 40u);
  EXPECT_EQ(run.host.trace(), (std::vector<std::string>{"beep 1500", "beep 305", "beep 10"}));
}

}  // namespace
