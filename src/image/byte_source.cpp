/*
 * Serves an image's bytes from a memory view or through one 64 KiB window onto a regular file.
 * Both share position_, which read() advances and seek() sets; for a file, read() calls fill()
 * when position_ lies outside the window. A failed open leaves size_ at 0, so later reads return
 * nothing.
 */
#include "image/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace image {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;

}  // namespace

byte_source::byte_source(const std::string& path, std::string& why) {
  // O_NONBLOCK keeps the open of a FIFO without a writer from hanging before the file type is
  // checked below.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    why = std::strerror(errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
    ::close(fd_);
    fd_ = -1;
    return;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  buffer_.resize(kBufferBytes);
}

byte_source::~byte_source() {
  if (fd_ >= 0) ::close(fd_);
}

void byte_source::fill() {
  buffer_start_ = position_;
  buffer_fill_ = 0;
  while (buffer_fill_ < buffer_.size()) {
    const ssize_t got = ::pread(fd_, buffer_.data() + buffer_fill_, buffer_.size() - buffer_fill_,
                                static_cast<off_t>(buffer_start_ + buffer_fill_));
    if (got < 0 && errno == EINTR) continue;
    // Bytes that came before the error stay in the window and are still served.
    if (got < 0) failed_ = true;
    if (got <= 0) break;
    buffer_fill_ += static_cast<size_t>(got);
  }
}

size_t byte_source::read(void* out, size_t count) {
  count = static_cast<size_t>(std::min<uint64_t>(count, remaining()));
  if (fd_ == kMemory) {
    std::memcpy(out, memory_.data() + position_, count);
    position_ += count;
    return count;
  }
  auto* to = static_cast<unsigned char*>(out);
  size_t done = 0;
  // 10 bytes wanted at 65530, with the window at 0 and a longer file: 6 are copied, fill() moves
  // the window to 65536, then 4 more.
  while (done < count) {
    if (position_ < buffer_start_ || position_ >= buffer_start_ + buffer_fill_) {
      fill();
      if (buffer_fill_ == 0) break;
    }
    const size_t at = static_cast<size_t>(position_ - buffer_start_);
    const size_t piece = std::min(count - done, buffer_fill_ - at);
    std::memcpy(to + done, buffer_.data() + at, piece);
    done += piece;
    position_ += piece;
  }
  return done;
}

bool byte_source::seek(uint64_t at) {
  // The end itself is a valid place; refusing more keeps remaining() from wrapping below zero.
  if (at > size_) return false;
  position_ = at;
  return true;
}

int byte_source::next_byte() {
  unsigned char byte = 0;
  return read(&byte, 1) == 1 ? byte : -1;
}

}  // namespace image
