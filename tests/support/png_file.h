// Reading back the PNG files the headless runner writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The image as 0xRRGGBB pixels, top line first; false when the file is missing or no PNG.
bool read_png_file(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels);
