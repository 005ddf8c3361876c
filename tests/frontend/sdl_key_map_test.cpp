// The window's keys, pressed on the machine's keyboard, must reach read_key as the key values the
// screens compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "device/keyboard.h"
#include "frontend/sdl/key_map.h"
#include "frontend/sdl/window_scale.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

namespace sdlk = sdl_frontend::sdlk;

// The -1s differ from every value the tests expect, so a value that read_key left unwritten would
// show up as a failure.
struct Press {
  int32_t kind = -1, shift = -1, key = -1;
};

// Presses the key as the window does on key down (SHIFT or CTRL held first) and reads one key.
Press read_after(FreshRun& run, const live::MachineKey& k, std::optional<uint8_t> modifier = {}) {
  // The modifier is not let go, so it is still down when the key is pressed and read. read_key
  // waits until a key arrives; with the empty script of a fresh run, a press that yields no key
  // ends in RunEnded.
  if (modifier) run.machine.keyboard.press(*modifier, 0);
  run.machine.keyboard.press(k.scan, k.code);
  Press p;
  read_key(p.kind, p.shift, p.key);
  return p;
}

TEST(SdlKeyMap, SpecialKeysGiveTheSystemsKeyValues) {
  struct Case {
    const char* name;
    int keycode;
    bool num_lock;
    int32_t key;
  };
  // Several host keys share one machine key: End and Help give 3F00h, F11 and Pause 6000h, F12 and
  // Print Screen 6100h. The keypad digits and the point stand for the cursor and editing keys
  // here, with Num Lock off; keypad Enter is RETURN with it on.
  const Case cases[] = {
      {"Escape", sdlk::kEscape, true, 0x1B00},
      {"Return", sdlk::kReturn, true, 0x1C00},
      {"keypad Enter", sdlk::kKpEnter, true, 0x1C00},
      {"Backspace", sdlk::kBackspace, true, 0x0E00},
      {"Tab", sdlk::kTab, true, 0x0F00},
      {"Page Down", sdlk::kPageDown, true, 0x3600},
      {"Page Up", sdlk::kPageUp, true, 0x3700},
      {"Insert", sdlk::kInsert, true, 0x3800},
      {"Delete", sdlk::kDelete, true, 0x3900},
      {"Up", sdlk::kUp, true, 0x3A00},
      {"Left", sdlk::kLeft, true, 0x3B00},
      {"Right", sdlk::kRight, true, 0x3C00},
      {"Down", sdlk::kDown, true, 0x3D00},
      {"Home", sdlk::kHome, true, 0x3E00},
      {"End", sdlk::kEnd, true, 0x3F00},
      {"Help", sdlk::kHelp, true, 0x3F00},
      {"F11", sdlk::kF11, true, 0x6000},
      {"Pause", sdlk::kPause, true, 0x6000},
      {"F12", sdlk::kF12, true, 0x6100},
      {"Print Screen", sdlk::kPrintScreen, true, 0x6100},
      {"keypad 8, no Num Lock", sdlk::kKp8, false, 0x3A00},
      {"keypad 2, no Num Lock", sdlk::kKp2, false, 0x3D00},
      {"keypad 4, no Num Lock", sdlk::kKp4, false, 0x3B00},
      {"keypad 6, no Num Lock", sdlk::kKp6, false, 0x3C00},
      {"keypad 7, no Num Lock", sdlk::kKp7, false, 0x3E00},
      {"keypad 1, no Num Lock", sdlk::kKp1, false, 0x3F00},
      {"keypad 3, no Num Lock", sdlk::kKp3, false, 0x3600},
      {"keypad 9, no Num Lock", sdlk::kKp9, false, 0x3700},
      {"keypad 0, no Num Lock", sdlk::kKp0, false, 0x3800},
      {"keypad ., no Num Lock", sdlk::kKpPeriod, false, 0x3900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto k = live::special_key(c.keycode, c.num_lock);
    ASSERT_TRUE(k.has_value());
    // A new machine for each row, so that a key still down from the row before can't touch this
    // one.
    FreshRun run;
    const Press p = read_after(run, *k);
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.shift, 0);
    EXPECT_EQ(p.key, c.key);
  }
}

TEST(SdlKeyMap, TypingKeysAreLeftToTheirText) {
  // These arrive as text; a key press as well would type them twice.
  for (int keycode :
       {int{'a'}, int{'1'}, int{' '}, int{'.'}, int{'-'}, sdlk::kKp8, sdlk::kKp0, sdlk::kKpPeriod}) {
    SCOPED_TRACE(keycode);
    // With Num Lock on the keypad types digits, so keypad 8 must give no machine key here,
    // although it is Up in the table above.
    EXPECT_FALSE(live::special_key(keycode, true).has_value());
  }
}

TEST(SdlKeyMap, FunctionKeysAreTheMachinesAndSwallowed) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const auto k = live::special_key(sdlk::kF1 + n - 1, true);
    ASSERT_TRUE(k.has_value());
    // The scan codes run on from F1 at 62h to F10 at 6Bh.
    EXPECT_EQ(k->scan, 0x62 + n - 1);
    EXPECT_EQ(k->code, 0);
    FreshRun run;
    // Swallowed: read_key goes on waiting, and the empty script ends the run there.
    EXPECT_THROW(read_after(run, *k), machine::RunEnded);
  }
}

TEST(SdlKeyMap, ShiftAndCtrlGoIntoTheKeyStateTable) {
  // One side of each modifier is looked up here and the other side below; left and right must give
  // the same machine key.
  const auto shift = live::special_key(sdlk::kRShift, true);
  const auto ctrl = live::special_key(sdlk::kLCtrl, true);
  ASSERT_TRUE(shift && ctrl);
  EXPECT_EQ(*shift, (live::MachineKey{machine::scan::kShift, 0}));
  EXPECT_EQ(*ctrl, (live::MachineKey{machine::scan::kCtrl, 0}));
  EXPECT_EQ(live::special_key(sdlk::kLShift, true), shift);
  EXPECT_EQ(live::special_key(sdlk::kRCtrl, true), ctrl);

  FreshRun run;
  // SHIFT is reported apart from the key: shift becomes 1, and the key value is 0F00h as for Tab
  // alone.
  const Press p = read_after(run, *live::special_key(sdlk::kTab, true), machine::scan::kShift);
  EXPECT_EQ(p.shift, 1);
  EXPECT_EQ(p.key, 0x0F00);
}

TEST(SdlKeyMap, CtrlLettersGiveControlCodesUnderTheLettersScanCodes) {
  struct Case {
    int keycode;
    uint8_t scan, code;
  };
  // The machine's rows: Q 10h ..., A 1Dh ..., Z 29h ...
  const Case cases[] = {{'a', 0x1D, 0x01}, {'q', 0x10, 0x11}, {'z', 0x29, 0x1A},
                        {'m', 0x2F, 0x0D}, {'p', 0x19, 0x10}, {'l', 0x25, 0x0C}};
  // The code is the letter's place in the alphabet: a is 1, q is 17 (11h), z is 26 (1Ah). The scan
  // code follows the letter's place on the keyboard instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keycode);
    const auto k = live::control_key(c.keycode);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(*k, (live::MachineKey{c.scan, c.code}));
  }
  // A digit and Return have no control code here, so the lookup must come back empty.
  EXPECT_FALSE(live::control_key('1').has_value());
  EXPECT_FALSE(live::control_key(sdlk::kReturn).has_value());

  // CTRL+M is not RETURN: its code is 0Dh but the scan code is M's.
  FreshRun run;
  // read_key must report CTRL as shift 2 and build the key from M's scan code: 2Fh gives 2F00h,
  // where RETURN gives 1C00h.
  const Press p = read_after(run, *live::control_key('m'), machine::scan::kCtrl);
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.shift, 2);
  EXPECT_EQ(p.key, 0x2F00);
}

TEST(SdlKeyMap, TitleNamesTheProgramAndWhereTheSpecialKeysAre) {
  const std::string title = sdl_frontend::window_title("MTFSIMUL");
  // rfind from position 0 can match only at the start, so this asks whether the title begins with
  // the name and two blanks.
  EXPECT_EQ(title.rfind("MTFSIMUL  ", 0), 0u);
  // These legends must agree with special_key: Page Down is ROLL UP and Page Up is ROLL DOWN, and
  // F11 and F12 are STOP and COPY. A change to the key table needs the same change in the title.
  for (const char* legend : {"HELP=End", "COPY=F12", "STOP=F11", "ROLL UP=PgDn", "ROLL DOWN=PgUp",
                             "HOME/CLR=Home (clear field)", "full screen=Alt+Enter"}) {
    EXPECT_NE(title.find(legend), std::string::npos) << legend;
  }
}

TEST(SdlKeyMap, AltEnterIsTheHostsFullScreenKeyAndNotRETURN) {
  // It takes Alt together with either Enter key. Return alone must stay the machine's, and Alt
  // with another key is not the full screen key.
  EXPECT_TRUE(sdl_frontend::is_full_screen_key(sdl_frontend::sdlk::kReturn, true));
  EXPECT_TRUE(sdl_frontend::is_full_screen_key(sdl_frontend::sdlk::kKpEnter, true));
  EXPECT_FALSE(sdl_frontend::is_full_screen_key(sdl_frontend::sdlk::kReturn, false));
  EXPECT_FALSE(sdl_frontend::is_full_screen_key(sdl_frontend::sdlk::kF11, true));
}

TEST(WindowScale, LargestWholeScaleThatFitsTheUsableArea) {
  struct Case {
    int width, height, scale;
  };
  // The sizes fit a picture of 640 by 400 dots, with the tighter direction deciding: 2560 x 1440
  // has room for 4 across but 3 down, so 3. One dot less than 1280 drops the scale from 2 to 1. It
  // stays at 1 even where the picture does not fit (800 x 300) and stops at 8 on a huge area.
  for (const Case& c : {Case{1366, 768, 1}, Case{1920, 1080, 2}, Case{1600, 1200, 2}, Case{2560, 1440, 3},
                        Case{3840, 2160, 5}, Case{1280, 800, 2}, Case{1279, 800, 1}, Case{800, 300, 1},
                        Case{20000, 20000, 8}})
    EXPECT_EQ(sdl_frontend::scale_to_fit(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

}  // namespace
