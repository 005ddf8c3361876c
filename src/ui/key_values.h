// The key values every screen compares (read_key reports them).
#pragma once

#include "device/key_codes.h"

namespace ui {}  // namespace ui
