// The headless runner: a program driven by a key script on virtual time, without a window.
//
// Exit statuses of a run:
//   0  the program ended by itself (a confirmed exit)
//   1  the program stopped on an internal error (a C++ exception); the message says which
//   2  the script was refused before the program started (unreadable file, larger than
//      kMaxScriptBytes, or a fault, shown as "script:LINE: ...")
//   3  the script was used up while the program waited for another key; the message says
//      where it waited (the field with the cursor, the highlighted bar, the message row)
//   4  a dump or the trace file could not be written (the message names the file); a dump
//      that fails ends the run at once
// The trace file holds one line per event: "beep MS" for every tone, "exit STATUS" last.
// Commands (snap, text, attrs) are carried out when the program next waits for a key, after
// the key before them has been released, so they show what that key led to; those still
// queued when the program ends are carried out on its last screen. See script_parser.h for
// the script language.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/headless/script_host.h"
#include "frontend/headless/script_parser.h"
#include "machine/machine.h"

namespace headless {

inline constexpr int kStatusProgramEnded = 0;
inline constexpr int kStatusInternalError = 1;
inline constexpr int kStatusScriptRefused = 2;
inline constexpr int kStatusScriptUsedUp = 3;
inline constexpr int kStatusFileNotWritten = 4;

// A script file or standard input longer than this is refused (status 2) before it is parsed:
// far beyond any real session, and it keeps an endless input (/dev/zero, a pipe that never
// closes its end is another matter) from filling the memory.
inline constexpr size_t kMaxScriptBytes = 4u << 20;

// Queues the steps on host. A dump that fails stores its message in failure and ends the run
// with status 4; failure must outlive the run.
void queue_steps(const std::vector<ScriptStep>& steps, ScriptHost& host, std::string& failure);

// Runs program on m with the steps queued on host, host being m's host for the run and the mouse
// present; m must be the machine installed for the device layer. Returns the status; error gets
// the one-line message of a failure or of a used-up script (empty for 0). host keeps the
// trace of the run.
[[nodiscard]] int run_steps(machine::Machine& m, ScriptHost& host, const std::vector<ScriptStep>& steps,
                            const std::function<void()>& program, std::string& error);

// Parses script_text and runs program on m with host as its host (the mouse present), m being
// the machine installed for the device layer. Returns the status; error gets the one-line
// message of a failure or of a used-up script (empty for 0). host keeps the trace of the run.
[[nodiscard]] int run_script(machine::Machine& m, ScriptHost& host, const std::string& script_text,
                             const std::function<void()>& program, std::string& error);

// The trace of a finished run: the host's lines and "exit STATUS".
[[nodiscard]] std::vector<std::string> trace_lines(const ScriptHost& host, int status);

}  // namespace headless

// A whole headless run on m (installed for the device layer, its font loaded): runs the script
// given as text, writes the trace to trace_path unless it is empty, and returns the status.
// error gets the message to show on stderr (empty when there is none).
[[nodiscard]] int run_headless(machine::Machine& m, const std::string& script_text,
                               const std::string& trace_path, const std::function<void()>& program,
                               std::string& error);

// The same with the script read from script_path ("-" for standard input); messages go to
// stderr. A script file that cannot be read: status 2.
[[nodiscard]] int run_headless_from_path(machine::Machine& m, const std::string& script_path,
                                         const std::string& trace_path, const std::function<void()>& program);
