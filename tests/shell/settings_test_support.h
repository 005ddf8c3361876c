// Small helpers of the shell tests: a scratch directory and whole-file reads and writes.
#pragma once

#include <string>

// A new empty directory under the test's temporary directory.
std::string make_scratch_dir();
void write_file(const std::string& path, const std::string& bytes);
// The whole file, or "<missing>" when it cannot be read.
std::string read_file(const std::string& path);
