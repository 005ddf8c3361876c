// The program's lines on standard error: each starts with the program's name, as a Unix
// program's messages do ("mtfsimul: printer port: ..."), whoever writes them (the host's lines,
// the machine, the front ends).
//
//   host::set_program_name("mtfsimul");     // once, in main
//   host::report_lines("script:1: unknown token 'F0'");   // "mtfsimul: script:1: ..."
#pragma once

#include <string>

namespace host {

void set_program_name(const std::string& name);
// "" until set.
[[nodiscard]] const std::string& program_name();
// text to standard error in one write, every line of it after "NAME: " (no prefix before a name
// is set) and ended by a line feed.
void report_lines(const std::string& text);

}  // namespace host
