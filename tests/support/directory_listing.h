// The names in a directory, for tests that check which files a run left behind.
#pragma once

#include <string>
#include <vector>

// The names of a directory's entries that do not start with a dot, sorted; empty when it cannot
// be read.
std::vector<std::string> visible_files_in(const std::string& dir);
