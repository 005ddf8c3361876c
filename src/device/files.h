// File probing and the program's own location.
#pragma once

#include <string>
#include <string_view>

namespace device {

// Opens the named file for reading and writing to test that it exists and may be used; anything
// but a regular file (after following links) fails with EINVAL.
// Success: handle > 0, error 0. Failure: handle 0, error = the system's error code (errno).
void file_open(std::string_view name, int& handle, int& error);
void file_close(int& handle, int& error);
// The directory of the running program, without a trailing separator, and its length.
void program_directory(std::string& directory, int& length);
// The host path of a file the program keeps beside itself, by its own name (MTFSIMUL.DEF ...):
// where the platform put it, else beside the executable.
[[nodiscard]] std::string program_file_path(std::string_view name);
// Before a program file is written: makes its directory when the platform leaves that to the
// first write (the user's configuration directory). false when it could not be made.
[[nodiscard]] bool prepare_program_file(std::string_view path);

}  // namespace device
