// What the program puts right before a signal ends it (SIGTERM, SIGINT, SIGHUP): every tty it
// has set gets its own settings back, every file it is appending a job to is cut back to its
// length before the job, every temporary file it is writing is removed, and every command it is
// feeding a job to is ended with its process group (TERM, then KILL after a grace) while its
// input is still open, so that the command never takes a cut job for a whole one; then the
// signal ends the program with its usual status (the handler resets the signal to its default
// action and raises it again).
//
//   host::install_ending_signal_handlers();        // once, early in main
//   const int slot = host::keep_tty_settings(fd, saved);   // after tcgetattr, before changing it
//   ...
//   host::forget_tty_settings(slot);                // after the settings are back, before close
//
//   host::TemporaryFile temp(path);                  // a temporary file just created
//   ... rename(path, final) ... temp.forget();       // renamed or removed: nothing left to do
//
//   host::CommandGroup group(pid);   // a command just started in a process group of its own
//   host::FileLength length(fd, st_size);   // a file a job is appended to, before its first byte
//
// The handler only reads records made before the signal (fixed slots, published with an atomic
// store) and calls tcflush, tcsetattr, ftruncate, unlink, kill, waitpid, clock_gettime and
// nanosleep, which may be called from a signal handler.
// A tty's unsent output is discarded, so that the end does not wait for a stalled device.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <string>

namespace host {

inline constexpr int kTtySlots = 8;
inline constexpr int kTemporaryFileSlots = 8;
inline constexpr size_t kMaxTemporaryPath = 4096;  // with its terminating NUL
inline constexpr int kCommandGroupSlots = 4;
inline constexpr int kFileLengthSlots = 4;
// How long a command's process group, told to end (TERM), has before it is killed.
inline constexpr int kCommandGraceMs = 1000;

// Installs the handler for SIGTERM, SIGINT and SIGHUP (where they are not ignored). Again: no
// effect.
void install_ending_signal_handlers();

// Records fd's settings to put back. Returns the slot, or -1 when all are taken.
[[nodiscard]] int keep_tty_settings(int fd, const termios& settings);
void forget_tty_settings(int slot);  // -1: nothing

// Records a file to remove. Returns the slot, or -1 when all are taken or the path is too long.
[[nodiscard]] int keep_temporary_file(const std::string& path);
void forget_temporary_file(int slot);  // -1: nothing

// Records a command's process group (its leader's pid) to end. Returns the slot, or -1.
[[nodiscard]] int keep_command_group(pid_t leader);
void forget_command_group(int slot);  // -1: nothing

// Records a file to cut back to length. Returns the slot, or -1. Forget it before fd is closed.
[[nodiscard]] int keep_file_length(int fd, off_t length);
void forget_file_length(int slot);  // -1: nothing

// SIGPIPE and SIGXFSZ ignored for the whole program: a write to a reader that has gone, or beyond
// the file size limit, then fails (EPIPE, EFBIG) and is reported like a full disk, instead of
// ending the program half-way through a line or a job. Commands the program starts get the
// defaults back (kWriteSignals).
void ignore_write_signals();
inline constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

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

// A command's process group recorded for its lifetime (or until forget()).
class CommandGroup {
 public:
  explicit CommandGroup(pid_t leader) : slot_(keep_command_group(leader)) {}
  ~CommandGroup() { forget(); }
  CommandGroup(const CommandGroup&) = delete;
  CommandGroup& operator=(const CommandGroup&) = delete;
  void forget() {
    forget_command_group(slot_);
    slot_ = -1;
  }

 private:
  int slot_;
};

// A file's length before a job recorded for its lifetime (or until forget(), before the close).
class FileLength {
 public:
  FileLength(int fd, off_t length) : slot_(keep_file_length(fd, length)) {}
  ~FileLength() { forget(); }
  FileLength(const FileLength&) = delete;
  FileLength& operator=(const FileLength&) = delete;
  void forget() {
    forget_file_length(slot_);
    slot_ = -1;
  }

 private:
  int slot_;
};

}  // namespace host
