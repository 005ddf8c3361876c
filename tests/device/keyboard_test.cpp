/*
 * Drives the keyboard calls against a fresh simulated machine. Keys reach it in two ways: through
 * the scripted host, which supplies them while a read waits, or straight into the machine's
 * keyboard, where they stand as type-ahead or as held keys. The blocking read returns one key or
 * one byte of a double-byte character at a time, and ends the run with an exception once the
 * script has nothing left. The polling call looks at which keys are down instead.
 */
#include "device/keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device/key_codes.h"
#include "device/sjis.h"
#include "frontend/headless/headless_runner.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

namespace scan = machine::scan;

// The fields start at -1, so one that read_key left unwritten cannot pass for a real 0.
struct Key {
  int32_t kind = -1, shift = -1, key = -1;
};

Key next_key() {
  Key k;
  read_key(k.kind, k.shift, k.key);
  return k;
}

// True when read_key found nothing more and the script ran out while it waited.
bool script_runs_out() {
  // A key that does arrive is consumed and gives false, so this belongs at the end of a test. A
  // run that ended with another status gives false too.
  try {
    next_key();
  } catch (const machine::RunEnded& e) {
    return e.status == headless::kStatusScriptUsedUp;
  }
  return false;
}

TEST(ReadKey, HoldingReturnGivesOneReturn) {
  FreshRun run;
  run.host.key(scan::kReturn, 0x0D);
  run.host.type("A");
  Key k = next_key();
  EXPECT_EQ(k.kind, keys::kKindSpecial);
  EXPECT_EQ(k.key, keys::kReturn);
  // Still held: the auto-repeat queues another RETURN before the key goes up.
  run.machine.keyboard.press(scan::kReturn, 0x0D);
  // The queued repeat must be dropped here, or this read would return a second RETURN instead of
  // the A.
  k = next_key();
  EXPECT_EQ(k.kind, keys::kKindChar);
  EXPECT_EQ(k.key, 'A');
}

// The two bytes are the Shift JIS code of the character, 8ABFh. The script holds nothing after it,
// so the second read must be served from the byte kept back by the first.
TEST(ReadKey, DoubleByteCharacterComesAsLeadThenTrailWithoutAnotherKey) {
  FreshRun run;
  run.host.type("漢");
  Key lead = next_key();
  EXPECT_EQ(lead.kind, keys::kKindLead);
  EXPECT_EQ(lead.shift, 0);
  EXPECT_EQ(lead.key, 0x8A);
  Key trail = next_key();
  EXPECT_EQ(trail.kind, keys::kKindTrail);
  EXPECT_EQ(trail.shift, 0);
  EXPECT_EQ(trail.key, 0xBF);
  EXPECT_TRUE(script_runs_out());
}

TEST(ReadKey, FlushAfterALeadByteDoesNotTakeTheNextKeyForItsTrail) {
  FreshRun run;
  run.host.type("漢");
  run.host.type("A");
  EXPECT_EQ(next_key().kind, keys::kKindLead);
  // The trail byte is still pending at this point. The flush has to forget it as well, or the next
  // read would come back as kKindTrail. The A is still to come from the host and survives.
  flush_keys();
  Key k = next_key();
  EXPECT_EQ(k.kind, keys::kKindChar);
  EXPECT_EQ(k.key, 'A');
}

TEST(ReadKey, FunctionKeyIsSwallowedWithTheTypeAhead) {
  FreshRun run;
  // F1 and X are already in the machine's buffer when the read starts, while B comes later from
  // the host. Reading F1 therefore throws X away with it, but not B.
  run.machine.keyboard.press(scan::kF1, 0);
  run.machine.keyboard.type_byte('X');
  run.host.type("B");
  Key k = next_key();
  EXPECT_EQ(k.kind, keys::kKindChar);
  EXPECT_EQ(k.key, 'B');
}

TEST(ReadKey, SpecialKeyDiscardsTheRestOfTheBufferCharactersDoNot) {
  FreshRun run;
  run.machine.keyboard.type_byte('X');
  run.machine.keyboard.press(scan::kRollUp, 0);
  run.machine.keyboard.type_byte('Y');
  // Reading X leaves the rest of the buffer alone, so ROLL UP is still there for the next read.
  // That one is a special key and takes Y with it.
  EXPECT_EQ(next_key().key, 'X');
  Key k = next_key();
  EXPECT_EQ(k.kind, keys::kKindSpecial);
  EXPECT_EQ(k.key, keys::kRollUp);
  EXPECT_TRUE(script_runs_out());
}

TEST(ReadKey, KeysFromTheKeyStateTableAndEscape) {
  FreshRun run;
  run.host.key(scan::kStop);
  run.host.key(scan::kCopy);
  run.host.key(scan::kEsc, 0x1B);
  run.host.type("Q");
  EXPECT_EQ(next_key().key, keys::kStop);
  EXPECT_EQ(next_key().key, keys::kCopy);  // a held STOP does not come back once let go
  EXPECT_EQ(next_key().key, keys::kEsc);
  EXPECT_EQ(next_key().key, 'Q');
}

// A vertical move counts as an arrow from 12 dots on. The rows with 11 dots also type Z, because a
// move that gives no key would otherwise leave the read waiting until the script ran out.
TEST(ReadKey, MouseStandsInForReturnEscAndTheVerticalArrows) {
  struct Case {
    const char* name;
    std::function<void(headless::ScriptHost&)> act;
    int32_t key;
  } cases[] = {
      {"left button", [](auto& h) { h.mouse_click(true); }, keys::kReturn},
      {"right button", [](auto& h) { h.mouse_click(false); }, keys::kEsc},
      {"12 dots up", [](auto& h) { h.mouse_move(-12); }, keys::kUp},
      {"12 dots down", [](auto& h) { h.mouse_move(12); }, keys::kDown},
      {"11 dots up is nothing", [](auto& h) { h.mouse_move(-11), h.type("Z"); }, 'Z'},
      {"11 dots down is nothing", [](auto& h) { h.mouse_move(11), h.type("Z"); }, 'Z'},
  };
  for (const auto& c : cases) {
    FreshRun run;
    c.act(run.host);
    Key k = next_key();
    EXPECT_EQ(k.key, c.key) << c.name;
    EXPECT_EQ(k.kind, c.key == 'Z' ? keys::kKindChar : keys::kKindSpecial) << c.name;
    // Both buttons must be up again when the read returns, and the ratio must stand at 8.
    EXPECT_FALSE(run.machine.mouse.left || run.machine.mouse.right) << c.name;
    EXPECT_EQ(run.machine.mouse.ratio_x, 8) << c.name;
  }
}

// Without a return to the centre the second move would add up to 23 dots and count as another
// arrow. Measured afresh it is 11, one short of the threshold, so Z comes next.
TEST(ReadKey, MouseMovesAreMeasuredFromTheCentreEachTime) {
  FreshRun run;
  run.host.mouse_move(-12);
  run.host.mouse_move(-11);
  run.host.type("Z");
  EXPECT_EQ(next_key().key, keys::kUp);
  EXPECT_EQ(next_key().key, 'Z');
}

TEST(ReadKey, NoMouseNoMouseKeys) {
  FreshRun run;
  run.machine.mouse.present = false;
  run.host.mouse_move(-50);
  run.host.type("Z");
  EXPECT_EQ(next_key().key, 'Z');
}

TEST(ShiftState, ShiftAndCtrlTogetherReadAsShiftForReadKeyAndNoneForPollKeys) {
  FreshRun run;
  run.host.key(0x1D, 'a', true, true);
  Key k = next_key();
  EXPECT_EQ(k.kind, keys::kKindChar);
  EXPECT_EQ(k.shift, 1);
  EXPECT_EQ(k.key, 'a');

  struct Case {
    bool shift, ctrl;
    int32_t expected;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 0}};
  for (const auto& c : cases) {
    auto& kb = run.machine.keyboard;
    // All rows share one machine, so both keys are let go before the row's own are pressed.
    kb.release(scan::kShift);
    kb.release(scan::kCtrl);
    if (c.shift) kb.press(scan::kShift, 0);
    if (c.ctrl) kb.press(scan::kCtrl, 0);
    int32_t shift = -1, key = -1;
    poll_keys(shift, key);
    EXPECT_EQ(shift, c.expected) << c.shift << c.ctrl;
  }
}

// Arrows held together are combined as bits, but another held key replaces them altogether. STOP
// goes before HELP, and HELP shows again once STOP is released, although both arrows are still
// down.
TEST(PollKeys, HeldKeysFirstMatchWinsThenArrowBits) {
  FreshRun run;
  auto& kb = run.machine.keyboard;
  int32_t shift, key;
  poll_keys(shift, key);
  EXPECT_EQ(key, 0);
  kb.press(scan::kUp, 0);
  kb.press(scan::kRight, 0);
  poll_keys(shift, key);
  EXPECT_EQ(key, keys::kPollUp | keys::kPollRight);
  kb.press(scan::kHelp, 0);
  kb.press(scan::kStop, 0);
  poll_keys(shift, key);
  EXPECT_EQ(key, keys::kStop);
  kb.release(scan::kStop);
  poll_keys(shift, key);
  EXPECT_EQ(key, keys::kHelp);
}

TEST(KeyWaiting, ReportsTypeAheadAndFlushDiscardsIt) {
  FreshRun run;
  int32_t flag = -1;
  key_waiting(flag);
  EXPECT_EQ(flag, 0);
  run.machine.keyboard.type_byte('A');
  key_waiting(flag);
  EXPECT_EQ(flag, 1);
  flush_keys();
  key_waiting(flag);
  EXPECT_EQ(flag, 0);
}

}  // namespace
