// A tiny stand-in for a whole program: reads keys until ESC, shows each on the screen and
// keeps a record, so the runner's effects can be checked without the real main program.
#pragma once

#include <cstdint>
#include <vector>

struct KeyRead {
  int32_t kind, shift, key;
};

// Every key read since the program last started.
extern std::vector<KeyRead> keys_read;
extern bool key_echo_started;

// Row 1 shows "keys N" after the Nth key (an ESC ends the program and is not counted), in
// white, reversed after RETURN and blinking after HELP. The
// character 'b' sounds a 1500 ms tone, 'x' throws std::runtime_error.
void key_echo_program();
