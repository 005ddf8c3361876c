#include "device/hard_copy.h"

// The printer model of the hard copy is not there yet: COPY is accepted and prints nothing.
void hard_copy() {}
