// The RS-232C channels as the system drives them: open a line with its format, send a command
// line, receive one reply line. Channels 1-3; a time-out of 0 means none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kSerialLineUsable = 0;
inline constexpr int32_t kSerialLineRefused = 9999;

// parity: 0 none, 1 odd, anything else even; data_bits 7 or else 8; stop_bits 1 or else 2.
// status: kSerialLineUsable, or kSerialLineRefused (bad channel or rate, or the line test failed).
void serial_open(int32_t channel, int32_t baud, int32_t data_bits, int32_t parity, int32_t stop_bits,
                 int32_t timeout_ms, int32_t& status);
// Sends text without its trailing blanks and NULs, then CR.
void serial_send_line(int32_t channel, std::string_view text);
// Receives one line into text, whose size is the declared length; count = bytes stored before the
// CR or LF, 0 when no complete line arrived.
void serial_receive_line(int32_t channel, std::string& text, int32_t& count);
// The abort flag: set by ESC or an ended wait, cleared by the next serial_open. While it is set
// every byte transfer returns at once.
bool serial_aborted();
