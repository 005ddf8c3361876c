// Linux side, below the emulated machine: PNG files of a picture (libpng), what the headless
// runner's snaps, prnview's pages and the tests write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes width x height pixels (0xRRGGBB each, top line first) as an RGB PNG; returns false with
// errno-style failure when the file cannot be written.
[[nodiscard]] bool write_png(const std::string& path, const std::vector<uint32_t>& pixels, int width,
                             int height);

}  // namespace host
