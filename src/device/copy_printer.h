// The dot-printer family the screen hard copy talks to: 0 the NEC PR family, 1 Epson ESC/P.
// Set when the settings are read and when a family is chosen; the hard copy reads it.
#pragma once

void set_copy_printer(int family);
void get_copy_printer(int& family);
// Power-on value (family 0), for a fresh run.
void reset_copy_printer();
