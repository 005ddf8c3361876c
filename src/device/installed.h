// What the layers work on is installed, never owned: the machine (install_machine) and each
// layer's part of the program's state (shell::install_program_state). One pointer per installed
// type, at namespace scope because every call of a layer reaches it while the program, each test
// and the page own their machine and state.
#pragma once

namespace device {

namespace detail {
template <typename T>
inline T* installed_object = nullptr;
// Using a layer with nothing installed is a programming error: message on standard error, abort.
[[noreturn]] void nothing_installed(const char* message);
}  // namespace detail

// Makes object the installed T; the caller keeps ownership, nullptr uninstalls.
template <typename T>
void install(T* object) {
  detail::installed_object<T> = object;
}

// The installed T; message is the line written when there is none.
template <typename T>
[[nodiscard]] inline T& installed(const char* message) {
  if (!detail::installed_object<T>) [[unlikely]]
    detail::nothing_installed(message);
  return *detail::installed_object<T>;
}

}  // namespace device
