// The MTFSIMUL main program: start-up and the main menu until the user confirms the exit.
#pragma once

namespace shell {

void mtfsimul_main();

}  // namespace shell
