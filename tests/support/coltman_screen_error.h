// The Coltman error the screen labels for the start values A = 0.3, B = 2.0, as the documents
// quote it: the F6.4 figure of " MAX ERROR=0.1530", made from the computation itself.
#pragma once

#include <cstdint>
#include <string>

std::string coltman_screen_error(int32_t terms, bool normalise);
