#include "frontend/headless/screen_dumps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/png_writer.h"
#include "machine/machine.h"
#include "machine/render.h"
#include "text/refusal.h"

namespace headless {

namespace {

const char* dump_name(DumpKind kind) {
  switch (kind) {
    case DumpKind::kSnap:
      return "snap";
    case DumpKind::kText:
      return "text";
    case DumpKind::kAttrs:
      return "attrs";
  }
  return "dump";
}

// Every step is checked: a dump that did not reach the disk must not count as written.
[[nodiscard]] bool write_whole_file(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int saved = errno;
  if (std::fclose(f) != 0)
    ok = false;
  else if (!ok)
    errno = saved;
  return ok;
}

}  // namespace

bool write_screen_dump(DumpKind kind, const machine::Machine& m, const std::string& path,
                       std::string& error) {
  errno = 0;
  bool ok = false;
  switch (kind) {
    case DumpKind::kSnap:
      ok = host::write_png(path, machine::render_screen(m, true, machine::CursorDrawing::kDrawn),
                           machine::kScreenWidth, machine::kScreenHeight);
      break;
    case DumpKind::kText:
      ok = write_whole_file(path, machine::text_dump(m));
      break;
    case DumpKind::kAttrs:
      ok = write_whole_file(path, machine::attr_dump(m));
      break;
  }
  if (!ok) {
    const int reason = errno;
    error = std::string("cannot write ") + dump_name(kind) + " file " + text::refusal("{}", path);
    if (reason != 0) error += std::string(": ") + std::strerror(reason);
  }
  return ok;
}

}  // namespace headless
