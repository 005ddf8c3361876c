// A module of the program's own, beside it (a build tree) or in ../lib/mtfsimul (installed),
// opened when the program first needs what it holds.
#pragma once

#include <string>

// The address of entry in the module (which stays loaded to the end of the process), or
// nullptr with why set ("what cannot be loaded (REASON)").
[[nodiscard]] void* program_module_entry(const char* module, const char* entry, const std::string& what,
                                         std::string& why);
