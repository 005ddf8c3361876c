// Bounds for tests of waits that must end: by their limit, by ESC or by a reader's end.
#pragma once

#include <unistd.h>

// A wait that honours its limits ends far below this, even on a loaded machine; one that does not
// takes the default minute, a command's 100 s or for ever.
inline constexpr double kWithinLimits = 20.0;

// A test whose job hangs fails through SIGALRM instead of holding the suite.
struct Bound {
  explicit Bound(unsigned seconds) { ::alarm(seconds); }
  ~Bound() { ::alarm(0); }
  Bound(const Bound&) = delete;
  Bound& operator=(const Bound&) = delete;
};
