// The screen hard copy on the dot printer, started by the COPY key wherever the system waits.
#pragma once

void hard_copy();
