#include "codebank/trum_fault.h"

#include "keyed/trum_call.h"
#include "shell/exits.h"

namespace morvan::codebank {

void ReportTrumFault(Context& ctx) {
  ShowTrumError(ctx);
  // ShowTrumError ends in the end-program prompt; should it ever come back,
  // the program's work still ends here.
  ExitToMenu(ctx);
}

int Trum(Context& ctx, const std::string& operation, int channel, const std::string& key) {
  int status = TrumStatus(ctx, operation, channel, key);
  if (status == 71) ReportTrumFault(ctx);
  return status;
}

}  // namespace morvan::codebank
