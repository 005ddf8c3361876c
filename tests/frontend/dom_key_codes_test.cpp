// The page names keys as the browser does (KeyboardEvent.code); through the window's key map
// they must reach read_key as the same key values as the window's keys.
#include "frontend/web/dom_key_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "device/keyboard.h"
#include "frontend/live/pc_key_map.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

using web_frontend::sdl_key_for_dom_code;

TEST(DomKeyCodes, SpecialKeysGiveTheSystemsKeyValues) {
  struct Case {
    const char* code;
    bool num_lock;
    int32_t key;
  };
  const Case cases[] = {
      {"Escape", true, 0x1B00},    {"Enter", true, 0x1C00},       {"NumpadEnter", true, 0x1C00},
      {"Backspace", true, 0x0E00}, {"Tab", true, 0x0F00},         {"PageDown", true, 0x3600},
      {"PageUp", true, 0x3700},    {"Insert", true, 0x3800},      {"Delete", true, 0x3900},
      {"ArrowUp", true, 0x3A00},   {"ArrowLeft", true, 0x3B00},   {"ArrowRight", true, 0x3C00},
      {"ArrowDown", true, 0x3D00}, {"Home", true, 0x3E00},        {"End", true, 0x3F00},
      {"Help", true, 0x3F00},      {"F11", true, 0x6000},         {"Pause", true, 0x6000},
      {"F12", true, 0x6100},       {"PrintScreen", true, 0x6100}, {"Numpad8", false, 0x3A00},
      {"Numpad2", false, 0x3D00},  {"Numpad4", false, 0x3B00},    {"Numpad6", false, 0x3C00},
      {"Numpad7", false, 0x3E00},  {"Numpad1", false, 0x3F00},    {"Numpad3", false, 0x3600},
      {"Numpad9", false, 0x3700},  {"Numpad0", false, 0x3800},    {"NumpadDecimal", false, 0x3900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const auto k = live::special_key(sdl_key_for_dom_code(c.code), c.num_lock);
    ASSERT_TRUE(k.has_value());
    FreshRun run;
    run.machine.keyboard.press(k->scan, k->code);
    int32_t kind = -1, shift = -1, key = -1;
    read_key(kind, shift, key);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(key, c.key);
  }
}

TEST(DomKeyCodes, FunctionAndModifierKeysAreTheMachines) {
  for (int n = 1; n <= 10; ++n) {
    const auto k = live::special_key(sdl_key_for_dom_code("F" + std::to_string(n)), true);
    ASSERT_TRUE(k.has_value()) << n;
    EXPECT_EQ(k->scan, 0x62 + n - 1) << n;
  }
  for (const char* code : {"ShiftLeft", "ShiftRight"})
    EXPECT_EQ(live::special_key(sdl_key_for_dom_code(code), true),
              (live::MachineKey{machine::scan::kShift, 0}))
        << code;
  for (const char* code : {"ControlLeft", "ControlRight"})
    EXPECT_EQ(live::special_key(sdl_key_for_dom_code(code), true),
              (live::MachineKey{machine::scan::kCtrl, 0}))
        << code;
}

TEST(DomKeyCodes, TypingKeysAreLeftToTheirTextAndLettersServeCtrl) {
  // These arrive as text; a key press as well would type them twice.
  for (const char* code : {"KeyA", "Digit1", "Space", "Period", "Minus", "Numpad8", "Numpad0",
                           "NumpadDecimal", "Numpad5", "F13", "F1x", "Key", "Keya", ""}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(live::special_key(sdl_key_for_dom_code(code), true).has_value());
  }
  EXPECT_EQ(live::control_key(sdl_key_for_dom_code("KeyM")), (live::MachineKey{0x2F, 0x0D}));
  EXPECT_EQ(live::control_key(sdl_key_for_dom_code("KeyA")), (live::MachineKey{0x1D, 0x01}));
  EXPECT_FALSE(live::control_key(sdl_key_for_dom_code("Digit1")).has_value());
}

}  // namespace
