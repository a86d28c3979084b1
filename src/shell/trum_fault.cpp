#include "shell/trum_fault.h"

#include "shell/exits.h"

namespace morvan {

void ReportTrumFault(Context& ctx) {
  ShowTrumError(ctx);
  // ShowTrumError ends in the end-program prompt; should it ever come back,
  // the program's work still ends here.
  ExitToMenu(ctx);
}

}  // namespace morvan
