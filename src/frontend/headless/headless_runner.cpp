#include "frontend/headless/headless_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "frontend/headless/screen_dumps.h"
#include "frontend/headless/waiting_screen.h"
#include "host/stderr_lines.h"
#include "text/refusal.h"

namespace headless {

namespace {

DumpKind dump_kind(ScriptStep::Kind kind) {
  if (kind == ScriptStep::Kind::kSnap) return DumpKind::kSnap;
  if (kind == ScriptStep::Kind::kTextDump) return DumpKind::kText;
  return DumpKind::kAttrs;
}

// Puts m's previous host back when the run is over, so no pointer to a finished host stays.
class HostGuard {
 public:
  HostGuard(machine::Machine& m, ScriptHost& host) : m_(m), previous_(m.host()) { m.set_host(&host); }
  ~HostGuard() { m_.set_host(previous_); }
  HostGuard(const HostGuard&) = delete;
  HostGuard& operator=(const HostGuard&) = delete;

 private:
  machine::Machine& m_;
  machine::Host* previous_;
};

}  // namespace

void queue_steps(const std::vector<ScriptStep>& steps, ScriptHost& host, std::string& failure) {
  for (const ScriptStep& s : steps) {
    switch (s.kind) {
      case ScriptStep::Kind::kKey:
        host.key(s.scan, s.code, s.shift, s.ctrl, s.at_poll);
        break;
      case ScriptStep::Kind::kText:
        host.type_bytes(s.text);
        break;
      case ScriptStep::Kind::kMouseClick:
        host.mouse_click(s.left);
        break;
      case ScriptStep::Kind::kMouseMove:
        host.mouse_move(s.dy);
        break;
      case ScriptStep::Kind::kSnap:
      case ScriptStep::Kind::kTextDump:
      case ScriptStep::Kind::kAttrDump: {
        DumpKind kind = dump_kind(s.kind);
        std::string path = s.text;
        int line = s.line;
        host.command([kind, path, line, &failure](machine::Machine& m) {
          std::string message;
          if (!write_screen_dump(kind, m, path, message)) {
            failure = "script:" + std::to_string(line) + ": " + message;
            throw machine::RunEnded{kStatusFileNotWritten};
          }
        });
        break;
      }
    }
  }
}

int run_steps(machine::Machine& m, ScriptHost& host, const std::vector<ScriptStep>& steps,
              const std::function<void()>& program, std::string& error) {
  error.clear();
  std::string failure;
  queue_steps(steps, host, failure);
  HostGuard guard(m, host);
  m.mouse.present = true;
  int status = kStatusProgramEnded;
  try {
    program();
    host.run_remaining_commands(m);
  } catch (const machine::RunEnded& ended) {
    status = ended.status;
    if (status == kStatusScriptUsedUp)
      failure = "script used up while the program waited for a key " + describe_waiting_screen(m);
  } catch (const std::exception& e) {
    status = kStatusInternalError;
    failure = std::string("the program stopped on an internal error: ") + e.what();
  }
  error = failure;
  return status;
}

int run_script(machine::Machine& m, ScriptHost& host, const std::string& script_text,
               const std::function<void()>& program, std::string& error) {
  std::vector<ScriptStep> steps;
  ScriptError script_error;
  if (!parse_script(script_text, steps, script_error)) {
    error = describe_script_error(script_error);
    return kStatusScriptRefused;
  }
  return run_steps(m, host, steps, program, error);
}

std::vector<std::string> trace_lines(const ScriptHost& host, int status) {
  std::vector<std::string> lines = host.trace();
  lines.push_back("exit " + std::to_string(status));
  return lines;
}

}  // namespace headless

namespace {

// message with the reason (an errno value, taken before the message is built).
std::string with_reason(int reason, const std::string& message) {
  return reason != 0 ? message + ": " + std::strerror(reason) : message;
}

[[nodiscard]] std::FILE* open_trace(const std::string& path, std::string& error) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    const int reason = errno;
    error = with_reason(reason, text::refusal("cannot write trace file {}", path));
  }
  return f;
}

// Writes the lines and closes f; false (with error set) when any of it failed.
[[nodiscard]] bool finish_trace(std::FILE* f, const std::string& path, const std::vector<std::string>& lines,
                                std::string& error) {
  errno = 0;
  bool ok = true;
  for (const std::string& line : lines)
    if (std::fprintf(f, "%s\n", line.c_str()) < 0) ok = false;
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    const int reason = errno;
    error = with_reason(reason, text::refusal("cannot write trace file {}", path));
  }
  return ok;
}

[[nodiscard]] bool read_script(const std::string& path, std::string& text, std::string& error) {
  errno = 0;
  bool from_stdin = path == "-";
  std::FILE* f = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
  if (!f) {
    const int reason = errno;
    error = with_reason(reason, text::refusal("cannot read script {}", path));
    return false;
  }
  const std::string script =
      from_stdin ? std::string("script standard input") : text::refusal("script {}", path);
  char buffer[4096];
  size_t n;
  bool too_long = false;
  while (!too_long && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    text.append(buffer, n);
    too_long = text.size() > headless::kMaxScriptBytes;
  }
  const bool ok = !too_long && !std::ferror(f);
  if (!from_stdin) std::fclose(f);
  if (too_long) {
    text.clear();
    error = script + " is longer than " + std::to_string(headless::kMaxScriptBytes) + " bytes";
  } else if (!ok) {
    const int reason = errno;
    error = with_reason(reason, "cannot read " + script);
  }
  return ok;
}

}  // namespace

int run_headless(machine::Machine& m, const std::string& script_text, const std::string& trace_path,
                 const std::function<void()>& program, std::string& error) {
  error.clear();
  headless::ScriptHost host;
  std::vector<headless::ScriptStep> steps;
  headless::ScriptError script_error;
  // A refused script is reported before anything else happens; the program never starts.
  if (!headless::parse_script(script_text, steps, script_error)) {
    error = headless::describe_script_error(script_error);
    if (!trace_path.empty()) {
      std::string ignored;
      if (std::FILE* f = open_trace(trace_path, ignored))
        // The refusal is the run's message and status; a trace that cannot be written is left unsaid.
        (void)finish_trace(f, trace_path, headless::trace_lines(host, headless::kStatusScriptRefused),
                           ignored);
    }
    return headless::kStatusScriptRefused;
  }
  std::FILE* trace = nullptr;
  if (!trace_path.empty() && !(trace = open_trace(trace_path, error))) return headless::kStatusFileNotWritten;
  int status = headless::run_steps(m, host, steps, program, error);
  if (trace) {
    std::string trace_error;
    if (!finish_trace(trace, trace_path, headless::trace_lines(host, status), trace_error)) {
      error = error.empty() ? trace_error : error + "\n" + trace_error;
      if (status == headless::kStatusProgramEnded || status == headless::kStatusScriptUsedUp)
        status = headless::kStatusFileNotWritten;
    }
  }
  return status;
}

int run_headless_from_path(machine::Machine& m, const std::string& script_path, const std::string& trace_path,
                           const std::function<void()>& program) {
  std::string text, error;
  int status;
  if (read_script(script_path, text, error)) {
    status = run_headless(m, text, trace_path, program, error);
  } else {
    status = headless::kStatusScriptRefused;
    if (!trace_path.empty()) {
      std::string ignored;
      if (std::FILE* f = open_trace(trace_path, ignored))
        // As for a refused script: the unreadable script is what is reported.
        (void)finish_trace(f, trace_path, {"exit " + std::to_string(status)}, ignored);
    }
  }
  if (!error.empty()) host::report_lines(error);
  return status;
}
