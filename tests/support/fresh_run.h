// A fresh run for a test: a machine at power-on on a scripted host, installed for the device
// layer, with every layer's records back at their starting values.
#pragma once

#include <string>

#include "device/machine/machine.h"
#include "frontend/headless/script_host.h"

struct FreshRun {
  headless::ScriptHost host;
  machine::Machine machine{&host};
  FreshRun();
  ~FreshRun();
  FreshRun(const FreshRun&) = delete;
  FreshRun& operator=(const FreshRun&) = delete;
};

// Puts the records of every layer above the device layer back to their starting values.
void reset_all_layers();

// Text of one screen row (1-20) as UTF-8, 80 cells as a terminal shows them.
std::string screen_row(const machine::Machine& m, int row);
// The attribute byte of the cell at (row, column), both from 1.
int cell_attr(const machine::Machine& m, int row, int column);
