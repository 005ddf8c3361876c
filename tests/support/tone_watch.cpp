#include "support/tone_watch.h"

#include "support/fresh_run.h"

void ToneWatchingHost::tone(machine::Machine& m, int ms) {
  HeardTone t;
  t.ms = ms;
  t.row = screen_row(m, 20);
  for (int column = 1; column <= machine::kTextColumns; ++column) t.attrs.push_back(cell_attr(m, 20, column));
  heard_.push_back(std::move(t));
  ScriptHost::tone(m, ms);
}
