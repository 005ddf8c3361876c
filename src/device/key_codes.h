// Key values as read_key reports them: a special key's scan code x 256, or a character code.
#pragma once

#include <cstdint>

namespace device {

namespace keys {
inline constexpr int32_t kEsc = 0x1B00;
inline constexpr int32_t kBackspace = 0x0E00;
inline constexpr int32_t kTab = 0x0F00;
inline constexpr int32_t kReturn = 0x1C00;
inline constexpr int32_t kRollUp = 0x3600;
inline constexpr int32_t kRollDown = 0x3700;
inline constexpr int32_t kIns = 0x3800;
inline constexpr int32_t kDel = 0x3900;
inline constexpr int32_t kUp = 0x3A00;
inline constexpr int32_t kLeft = 0x3B00;
inline constexpr int32_t kRight = 0x3C00;
inline constexpr int32_t kDown = 0x3D00;
inline constexpr int32_t kHomeClr = 0x3E00;
inline constexpr int32_t kHelp = 0x3F00;
inline constexpr int32_t kStop = 0x6000;
inline constexpr int32_t kCopy = 0x6100;

// Kinds reported with a key.
inline constexpr int32_t kKindSpecial = 0;
inline constexpr int32_t kKindChar = 1;
inline constexpr int32_t kKindLead = 2;
inline constexpr int32_t kKindTrail = 3;

// Shift states reported with a key.
inline constexpr int32_t kShiftNone = 0;
inline constexpr int32_t kShiftHeld = 1;  // SHIFT (read_key: also with CTRL)
inline constexpr int32_t kCtrlHeld = 2;

// Arrow bits of poll_keys.
inline constexpr int32_t kPollUp = 4;
inline constexpr int32_t kPollLeft = 8;
inline constexpr int32_t kPollRight = 16;
inline constexpr int32_t kPollDown = 32;
}  // namespace keys

}  // namespace device
