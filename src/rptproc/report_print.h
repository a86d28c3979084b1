#pragma once
// The report processing print run: the statements of every field of the
// report, on the printer or page by page on the screen, started by the P
// answer to the proceed question with the report's files open.

#include "rptproc/report_session.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::rptproc {

// The device question, then for each field with statements its block
// heading ("Field: " + listed name + "    " + description, a blank line,
// " STATMENTS") and its lines, a blank line after each block, and
// "**End of report". The report processing file and the system file are
// closed in every case (also when the user returns at the device
// question); on the screen "End of print. Press 'return' to continue"
// follows. The caller draws the report selection screen again.
void PrintReportStatements(Context& ctx, const ReportSession& session);

}  // namespace morvan::rptproc
