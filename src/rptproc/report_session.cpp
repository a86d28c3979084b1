#include "rptproc/report_session.h"

#include "codebank/trum_fault.h"
#include "toolkit/field_entry.h"

namespace morvan::rptproc {

void CloseReportFiles(Context& ctx) {
  // Closing a channel that holds no file is no fault here.
  TrumStatus(ctx, "CL", kProcessChannel);
  TrumStatus(ctx, "CL", kSystemChannel);
}

void ShowField(Context& ctx, int row, int col, int type, int width, const std::string& text) {
  FieldRequest& f = ctx.field;
  f = FieldRequest{};
  f.mode = 2;
  f.row = row;
  f.column = col;
  f.type = type;
  f.width = width;
  f.default_value = text;
  FieldEntry(ctx);
}

}  // namespace morvan::rptproc
