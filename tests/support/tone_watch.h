// A scripted host that notes what the message row shows while each tone sounds: error messages
// stand only as long as their tone and are gone when the next key is read.
#pragma once

#include <string>
#include <vector>

#include "frontend/headless/script_host.h"
#include "machine/machine.h"

struct HeardTone {
  int ms = 0;
  std::string row;         // row 20 as UTF-8, 80 cells
  std::vector<int> attrs;  // the attribute byte of each of its 80 cells (column c at c - 1)
  int attr(int column) const { return attrs.at(static_cast<size_t>(column - 1)); }
};

class ToneWatchingHost : public headless::ScriptHost {
 public:
  void tone(machine::Machine& m, int ms) override;
  const std::vector<HeardTone>& heard() const { return heard_; }

 private:
  std::vector<HeardTone> heard_;
};
