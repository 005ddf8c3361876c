// The edition of the screens' texts for the length of a scope: back to the Japanese edition (the
// one every other test expects) when it ends.
//
//   EditionScope english(text::edition::english);
//   ScenarioResult r = run_scenario("", mtfsimul_main);   // the English main menu
#pragma once

#include "text/edition.h"

class EditionScope {
 public:
  explicit EditionScope(text::edition e) { text::set_edition(e); }
  ~EditionScope() { text::set_edition(text::edition::japanese); }
  EditionScope(const EditionScope&) = delete;
  EditionScope& operator=(const EditionScope&) = delete;
};
