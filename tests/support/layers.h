// Tests reach into every layer at once, so they name the layers' routines and records without
// the namespace (production code qualifies or names the layers it builds on).
#pragma once

namespace text {}
namespace core {}
namespace host {}
namespace machine {}
namespace device {}
namespace graph {}
namespace ui {}
namespace screens {}
namespace shell {}

using namespace device;
using namespace graph;
using namespace ui;
using namespace screens;
using namespace shell;
