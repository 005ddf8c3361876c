#include "screens/screen_test_support.h"

#include <cmath>
#include <stdexcept>

#include "machine/host.h"
#include "support/layers.h"

namespace {
// The graph area is 340 pixels for 100 page units, its origin at screen pixel (1, 39).
constexpr float kPixelsPerUnit = 3.4f;
}  // namespace

void press(FreshRun& run, const std::string& name) {
  const std::optional<live::MachineKey> key = headless::key_by_name(name);
  if (!key) throw std::invalid_argument("no key " + name);
  run.host.key(key->scan, key->code);
}

int page_x(float x) {
  return 1 + static_cast<int>(std::lround(x * kPixelsPerUnit));
}
int page_y(float y) {
  return 39 + static_cast<int>(std::lround(y * kPixelsPerUnit));
}
