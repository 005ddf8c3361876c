#include "frontend/live/key_input.h"

#include "host/charset.h"

namespace live {

std::vector<std::string> sjis_characters(std::string_view utf8) {
  std::vector<std::string> out;
  for (std::string& one : host::cp932_characters(utf8)) {
    if (one.empty()) continue;
    // Control characters are keys of their own (RETURN, TAB ...), never typed text.
    const auto first = static_cast<unsigned char>(one[0]);
    if (one.size() == 1 && (first < 0x20 || first == 0x7F)) continue;
    out.push_back(std::move(one));
  }
  return out;
}

bool type_text(machine::Machine& m, std::string_view utf8) {
  bool typed = false;
  for (const std::string& c : sjis_characters(utf8)) {
    // Both bytes of a double-byte character or neither: half a character would garble the next.
    if (m.keyboard.buffer.size() + c.size() > machine::Keyboard::kBufferSize) break;
    for (char b : c) m.keyboard.type_byte(static_cast<uint8_t>(b));
    typed = true;
  }
  return typed;
}

void release_everything(machine::Machine& m) {
  for (int s = 0; s < static_cast<int>(m.keyboard.down.size()); ++s)
    m.keyboard.release(static_cast<uint8_t>(s));
  m.mouse.left = m.mouse.right = false;
}

}  // namespace live
