// Opening a file beside the program only when it is a regular file (after following symbolic
// links). A FIFO, a device or a directory in its place is treated as a file that cannot be used:
// nothing blocks in the open and nothing reads without end.
#pragma once

#include <cstdio>
#include <string>

namespace device {

// open(2) with flags (O_RDONLY, O_RDWR, O_WRONLY ...) that never waits for a FIFO's other end.
// Returns the descriptor, or -1 with errno set (EINVAL for a file that is not a regular one).
[[nodiscard]] int open_regular_file(const std::string& path, int flags);

// The same as a stdio stream for reading ("rb"); nullptr when it cannot be opened.
[[nodiscard]] std::FILE* open_regular_file_for_reading(const std::string& path);

// Whether path names a regular file after following links.
[[nodiscard]] bool is_regular_file(const std::string& path);

}  // namespace device
