// What the program puts right before a signal ends it (SIGTERM, SIGINT, SIGHUP): every tty it
// has set gets its own settings back, and every temporary file it is writing is removed; then
// the signal ends the program with its usual status (the handler resets the signal to its
// default action and raises it again).
//
//   host::install_ending_signal_handlers();        // once, early in main
//   const int slot = host::keep_tty_settings(fd, saved);   // after tcgetattr, before changing it
//   ...
//   host::forget_tty_settings(slot);                // after the settings are back, before close
//
//   host::TemporaryFile temp(path);                  // a temporary file just created
//   ... rename(path, final) ... temp.forget();       // renamed or removed: nothing left to do
//
// The handler only reads records made before the signal (fixed slots, published with an atomic
// store) and calls tcflush, tcsetattr and unlink, which may be called from a signal handler.
// A tty's unsent output is discarded, so that the end does not wait for a stalled device.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string>

namespace host {

inline constexpr int kTtySlots = 8;
inline constexpr int kTemporaryFileSlots = 8;
inline constexpr size_t kMaxTemporaryPath = 4096;  // with its terminating NUL

// Installs the handler for SIGTERM, SIGINT and SIGHUP (where they are not ignored). Again: no
// effect.
void install_ending_signal_handlers();

// Records fd's settings to put back. Returns the slot, or -1 when all are taken.
[[nodiscard]] int keep_tty_settings(int fd, const termios& settings);
void forget_tty_settings(int slot);  // -1: nothing

// Records a file to remove. Returns the slot, or -1 when all are taken or the path is too long.
[[nodiscard]] int keep_temporary_file(const std::string& path);
void forget_temporary_file(int slot);  // -1: nothing

// Holds the three signals back in this thread while it lives (they arrive when it ends): for the
// few steps between creating a file and recording it.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// A temporary file recorded for its lifetime (or until forget()).
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& path) : slot_(keep_temporary_file(path)) {}
  ~TemporaryFile() { forget(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  void forget() {
    forget_temporary_file(slot_);
    slot_ = -1;
  }

 private:
  int slot_;
};

}  // namespace host
