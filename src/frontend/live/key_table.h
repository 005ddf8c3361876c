// The machine's keys that are not typing keys: one table of the key, its script name, its scan
// code and its character code. The window's key map, the page's DOM key codes (through the
// window's numbers) and the headless script's key tokens all read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "machine/machine.h"

namespace live {

// A key as the machine's keyboard reports it.
struct MachineKey {
  uint8_t scan;
  uint8_t code;  // character code, 0 for keys without one
  [[nodiscard]] bool operator==(const MachineKey&) const = default;
};

enum class Key : uint8_t {
  kEsc,
  kReturn,
  kBackspace,
  kTab,
  kRollUp,
  kRollDown,
  kIns,
  kDel,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHomeClr,
  kHelp,
  kStop,
  kCopy,
  kShift,
  kCtrl,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
};

struct KeyEntry {
  Key key;
  std::string_view name;  // the script's token; empty for a modifier (a script writes SHIFT+)
  MachineKey machine;
};

namespace detail {
namespace s = machine::scan;
inline constexpr KeyEntry kKeyTable[] = {
    {Key::kEsc, "ESC", {s::kEsc, 0x1B}},
    {Key::kReturn, "RETURN", {s::kReturn, 0x0D}},
    {Key::kBackspace, "BS", {s::kBackspace, 0x08}},
    {Key::kTab, "TAB", {s::kTab, 0x09}},
    {Key::kRollUp, "ROLLUP", {s::kRollUp, 0}},
    {Key::kRollDown, "ROLLDOWN", {s::kRollDown, 0}},
    {Key::kIns, "INS", {s::kIns, 0}},
    {Key::kDel, "DEL", {s::kDel, 0}},
    {Key::kUp, "UP", {s::kUp, 0}},
    {Key::kDown, "DOWN", {s::kDown, 0}},
    {Key::kLeft, "LEFT", {s::kLeft, 0}},
    {Key::kRight, "RIGHT", {s::kRight, 0}},
    {Key::kHomeClr, "HOME", {s::kHomeClr, 0}},
    {Key::kHelp, "HELP", {s::kHelp, 0}},
    {Key::kStop, "STOP", {s::kStop, 0}},
    {Key::kCopy, "COPY", {s::kCopy, 0}},
    {Key::kShift, "", {s::kShift, 0}},
    {Key::kCtrl, "", {s::kCtrl, 0}},
    {Key::kF1, "F1", {s::kF1, 0}},
    {Key::kF2, "F2", {static_cast<uint8_t>(s::kF1 + 1), 0}},
    {Key::kF3, "F3", {static_cast<uint8_t>(s::kF1 + 2), 0}},
    {Key::kF4, "F4", {static_cast<uint8_t>(s::kF1 + 3), 0}},
    {Key::kF5, "F5", {static_cast<uint8_t>(s::kF1 + 4), 0}},
    {Key::kF6, "F6", {static_cast<uint8_t>(s::kF1 + 5), 0}},
    {Key::kF7, "F7", {static_cast<uint8_t>(s::kF1 + 6), 0}},
    {Key::kF8, "F8", {static_cast<uint8_t>(s::kF1 + 7), 0}},
    {Key::kF9, "F9", {static_cast<uint8_t>(s::kF1 + 8), 0}},
    {Key::kF10, "F10", {static_cast<uint8_t>(s::kF1 + 9), 0}},
};
}  // namespace detail

// Every row, in the order of Key.
inline constexpr const auto& kKeyTable = detail::kKeyTable;

namespace detail {
[[nodiscard]] constexpr bool rows_in_key_order() {
  for (size_t i = 0; i < std::size(kKeyTable); ++i)
    if (static_cast<size_t>(kKeyTable[i].key) != i) return false;
  return std::size(kKeyTable) == static_cast<size_t>(Key::kF10) + 1;
}
static_assert(rows_in_key_order());
}  // namespace detail

[[nodiscard]] constexpr MachineKey machine_key(Key key) {
  return kKeyTable[static_cast<size_t>(key)].machine;
}

// F1 to F10 by number (1 to 10).
[[nodiscard]] constexpr Key function_key(int n) {
  return static_cast<Key>(static_cast<int>(Key::kF1) + n - 1);
}

// The key a script token names ("ESC", "F3" ...); nothing for another word or a modifier.
[[nodiscard]] std::optional<Key> key_named(std::string_view name);

}  // namespace live
