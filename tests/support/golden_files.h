// Golden files of tests/golden/: pictures and plotter streams a test compares exactly.
// MTF_UPDATE_GOLDEN=1 makes the tests rewrite them from what they produce.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The path of a golden file by its name.
std::string golden_path(const std::string& name);
// True when MTF_UPDATE_GOLDEN=1.
bool updating_goldens();
// A PNG as 0xRRGGBB pixels, top line first; empty (and width, height 0) when unreadable.
std::vector<uint32_t> read_png_pixels(const std::string& path, int& width, int& height);
// The whole content of a file as bytes; empty when it cannot be read.
std::string read_bytes(const std::string& path);
bool write_bytes(const std::string& path, const std::string& bytes);
