#include "key_echo_program.h"

#include <stdexcept>
#include <string>

#include "device/key_codes.h"
#include "device/keyboard.h"
#include "device/text_screen.h"
#include "device/timer.h"
#include "support/layers.h"

std::vector<KeyRead> keys_read;
bool key_echo_started = false;

void key_echo_program() {
  keys_read.clear();
  key_echo_started = true;
  for (;;) {
    KeyRead k{};
    read_key(k.kind, k.shift, k.key);
    if (k.kind == keys::kKindSpecial && k.key == keys::kEsc) return;
    keys_read.push_back(k);
    std::string line = "keys " + std::to_string(keys_read.size());
    // RETURN leaves the row reversed, HELP blinking, any other key plain.
    int effects = k.key == keys::kReturn ? 2 : k.key == keys::kHelp ? 1 : 0;
    put_text(1, 1, line, 7, k.kind == keys::kKindSpecial ? effects : 0);
    if (k.kind == keys::kKindChar && k.key == 'b') beep(1500);
    if (k.kind == keys::kKindChar && k.key == 'x') throw std::runtime_error("x pressed");
  }
}
