// Shift-JIS texts: conversion from the UTF-8 of our sources, and the JIS arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/edition.h"

namespace device {

// UTF-8 -> Shift-JIS (CP932, so half-width katakana and NEC specials come through).
// Characters without a Shift-JIS form become "?".
[[nodiscard]] std::string to_sjis(std::string_view utf8);
// A screen text in the current edition (text/edition.h), as Shift-JIS.
[[nodiscard]] std::string edition_sjis(const text::edition_text& t);
// Shift-JIS -> UTF-8; an invalid byte becomes U+FFFD, never an error.
[[nodiscard]] std::string sjis_to_utf8(std::string_view sjis);
// 1 for 81h-9Fh and E0h-FCh.
void is_lead_byte(int byte, int& flag);
[[nodiscard]] bool is_lead_byte(uint8_t byte);
// The standard Shift-JIS <-> JIS rule on a two-byte code (first byte in the high byte).
[[nodiscard]] uint16_t sjis_to_jis(uint16_t sjis);
[[nodiscard]] uint16_t jis_to_sjis(uint16_t jis);

}  // namespace device
