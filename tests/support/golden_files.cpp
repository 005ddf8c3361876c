#include "support/golden_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/png_file.h"

std::string golden_path(const std::string& name) {
  return std::string(MTF_SOURCE_DIR) + "/tests/golden/" + name;
}

bool updating_goldens() {
  const char* v = std::getenv("MTF_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

std::vector<uint32_t> read_png_pixels(const std::string& path, int& width, int& height) {
  std::vector<uint32_t> pixels;
  if (read_png_file(path, width, height, pixels)) return pixels;
  width = height = 0;
  return {};
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out.flush());
}
