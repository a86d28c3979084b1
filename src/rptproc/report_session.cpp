#include "rptproc/report_session.h"

#include "keyed/trum_call.h"
#include "toolkit/context.h"

namespace morvan::rptproc {

void CloseReportFiles(Context& ctx) {
  // Closing a channel that holds no file is no fault here.
  keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kProcessChannel);
  keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kSystemChannel);
}

}  // namespace morvan::rptproc
