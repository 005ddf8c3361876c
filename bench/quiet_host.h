// The host the benchmarks run a machine on.
#pragma once

#include "machine/host.h"
#include "machine/machine.h"

// A host on which nothing happens: no keys, no time.
class QuietHost : public machine::Host {
 public:
  void wait_for_input(machine::Machine&) override {}
  void poll_input(machine::Machine&) override {}
  void sleep(machine::Machine&, int) override {}
  void tone(machine::Machine&, int) override {}
};
