// The bytes of an image, from a file or from memory, read in order or at a place, with the size
// known first so that a reader can tell a header's claims from what the file holds. A file is
// read through a small buffer, never whole into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace image {

class byte_source {
 public:
  explicit byte_source(std::string_view bytes) : memory_(bytes), size_(bytes.size()) {}
  // Opens path for reading; why says the cause when it cannot (is_open() false).
  byte_source(const std::string& path, std::string& why);
  ~byte_source();
  byte_source(const byte_source&) = delete;
  byte_source& operator=(const byte_source&) = delete;

  [[nodiscard]] bool is_open() const { return fd_ >= 0 || fd_ == kMemory; }
  [[nodiscard]] uint64_t size() const { return size_; }
  [[nodiscard]] uint64_t position() const { return position_; }
  [[nodiscard]] uint64_t remaining() const { return size_ - position_; }
  // Up to count bytes into out; fewer only at the end or on a read error (failed() then).
  [[nodiscard]] size_t read(void* out, size_t count);
  // False beyond the end.
  [[nodiscard]] bool seek(uint64_t at);
  // The next byte, or -1 at the end.
  [[nodiscard]] int next_byte();
  [[nodiscard]] bool failed() const { return failed_; }
  // The bytes themselves, for a source in memory (empty for a file).
  [[nodiscard]] std::string_view memory() const { return memory_; }

 private:
  static constexpr int kMemory = -2;
  void fill();
  std::string_view memory_;
  int fd_ = kMemory;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  bool failed_ = false;
  // A file's buffer: bytes from buffer_start_ on.
  std::vector<unsigned char> buffer_;
  uint64_t buffer_start_ = 0;
  size_t buffer_fill_ = 0;
};

}  // namespace image
