// The handler of the signals that end the program, over records fixed before any signal comes.
#include "host/ending_signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace host {

namespace {

// A slot is free, being filled (not yet seen by the handler) or in use.
enum SlotState : int { kFree = 0, kFilling = 1, kInUse = 2 };

struct TtySlot {
  std::atomic<int> state{kFree};
  int fd = -1;
  termios settings{};
};

struct TemporarySlot {
  std::atomic<int> state{kFree};
  char path[kMaxTemporaryPath] = {};
};

struct CommandGroupSlot {
  std::atomic<int> state{kFree};
  pid_t leader = 0;
};

struct FileLengthSlot {
  std::atomic<int> state{kFree};
  int fd = -1;
  off_t length = 0;
};

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' states");

// At namespace scope because a signal handler reads them, and it can reach nothing else.
TtySlot tty_slots[kTtySlots];
TemporarySlot temporary_slots[kTemporaryFileSlots];
CommandGroupSlot command_group_slots[kCommandGroupSlots];
FileLengthSlot file_length_slots[kFileLengthSlots];

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

template <typename Slot, size_t N>
Slot* claim_slot(Slot (&slots)[N], int& index) {
  for (size_t k = 0; k < N; ++k) {
    int expected = kFree;
    if (slots[k].state.compare_exchange_strong(expected, kFilling)) {
      index = static_cast<int>(k);
      return &slots[k];
    }
  }
  index = -1;
  return nullptr;
}

[[nodiscard]] int64_t monotonic_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// TERM to every recorded group; then, once each leader has ended and its group is empty or the
// grace is over, KILL to what is left. Only calls a signal handler may make.
void end_command_groups() {
  bool any = false;
  for (CommandGroupSlot& s : command_group_slots)
    if (s.state.load(std::memory_order_acquire) == kInUse) {
      ::kill(-s.leader, SIGTERM);
      any = true;
    }
  if (!any) return;
  const int64_t until = monotonic_ms() + kCommandGraceMs;
  for (;;) {
    bool left = false;
    for (CommandGroupSlot& s : command_group_slots) {
      if (s.state.load(std::memory_order_acquire) != kInUse) continue;
      int status = 0;
      ::waitpid(s.leader, &status, WNOHANG);
      if (::kill(-s.leader, 0) == 0) left = true;
    }
    if (!left || monotonic_ms() >= until) break;
    const timespec slice{0, 5 * 1000 * 1000};
    ::nanosleep(&slice, nullptr);
  }
  for (CommandGroupSlot& s : command_group_slots)
    if (s.state.load(std::memory_order_acquire) == kInUse) ::kill(-s.leader, SIGKILL);
}

// C language linkage, as the system calls it; static, since a name of C linkage is the program's
// even inside an anonymous namespace.
extern "C" {
static void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  for (TtySlot& s : tty_slots) {
    if (s.state.load(std::memory_order_acquire) != kInUse) continue;
    ::tcflush(s.fd, TCOFLUSH);
    ::tcsetattr(s.fd, TCSANOW, &s.settings);
  }
  // The commands first, while their input is still open: the end of the input they would see
  // when this program ends must not find them running.
  end_command_groups();
  for (FileLengthSlot& s : file_length_slots)
    if (s.state.load(std::memory_order_acquire) == kInUse) (void)::ftruncate(s.fd, s.length);
  for (TemporarySlot& s : temporary_slots)
    if (s.state.load(std::memory_order_acquire) == kInUse) ::unlink(s.path);
  // The default action, now: the program ends with the signal's own status.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);
  errno = saved_errno;
}
}  // extern "C"

}  // namespace

void install_ending_signal_handlers() {
  // The handlers are the process's, installed once whoever calls first.
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  for (int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup: left ignored
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = 0;
    ::sigaction(signal_number, &action, nullptr);
  }
}

int keep_tty_settings(int fd, const termios& settings) {
  int index = -1;
  if (TtySlot* s = claim_slot(tty_slots, index)) {
    s->fd = fd;
    s->settings = settings;
    s->state.store(kInUse, std::memory_order_release);
  }
  return index;
}

void forget_tty_settings(int slot) {
  if (slot < 0 || slot >= kTtySlots) return;
  tty_slots[slot].state.store(kFree, std::memory_order_release);
}

int keep_temporary_file(const std::string& path) {
  if (path.empty() || path.size() >= kMaxTemporaryPath || path.find('\0') != std::string::npos) return -1;
  int index = -1;
  if (TemporarySlot* s = claim_slot(temporary_slots, index)) {
    std::memcpy(s->path, path.c_str(), path.size() + 1);
    s->state.store(kInUse, std::memory_order_release);
  }
  return index;
}

void forget_temporary_file(int slot) {
  if (slot < 0 || slot >= kTemporaryFileSlots) return;
  temporary_slots[slot].state.store(kFree, std::memory_order_release);
}

int keep_command_group(pid_t leader) {
  if (leader <= 0) return -1;
  int index = -1;
  if (CommandGroupSlot* s = claim_slot(command_group_slots, index)) {
    s->leader = leader;
    s->state.store(kInUse, std::memory_order_release);
  }
  return index;
}

void forget_command_group(int slot) {
  if (slot < 0 || slot >= kCommandGroupSlots) return;
  command_group_slots[slot].state.store(kFree, std::memory_order_release);
}

int keep_file_length(int fd, off_t length) {
  if (fd < 0 || length < 0) return -1;
  int index = -1;
  if (FileLengthSlot* s = claim_slot(file_length_slots, index)) {
    s->fd = fd;
    s->length = length;
    s->state.store(kInUse, std::memory_order_release);
  }
  return index;
}

void forget_file_length(int slot) {
  if (slot < 0 || slot >= kFileLengthSlots) return;
  file_length_slots[slot].state.store(kFree, std::memory_order_release);
}

void ignore_write_signals() {
  for (int signal_number : kWriteSignals) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(signal_number, &ignore, nullptr);
  }
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : kEndingSignals) sigaddset(&held, signal_number);
  ::pthread_sigmask(SIG_BLOCK, &held, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace host
