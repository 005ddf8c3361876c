#include "ui/help_section.h"

int32_t help_section = 0;
