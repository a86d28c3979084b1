#pragma once
// Statement processing for one field of the report: the field's statement
// lines in the statement editor, saved to the report processing file with
// Return, left unchanged with Escape.

#include "rptproc/report_session.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::rptproc {

void ProcessStatements(Context& ctx, const ReportSession& session, const ReportField& field);

}  // namespace morvan::rptproc
