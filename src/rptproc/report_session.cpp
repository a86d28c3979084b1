#include "rptproc/report_session.h"

#include "codebank/trum_fault.h"

namespace morvan::rptproc {

void CloseReportFiles(Context& ctx) {
  // Closing a channel that holds no file is no fault here.
  TrumStatus(ctx, "CL", kProcessChannel);
  TrumStatus(ctx, "CL", kSystemChannel);
}

}  // namespace morvan::rptproc
