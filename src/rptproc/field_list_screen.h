#pragma once
// The field list screen: the fields of the report, 14 to a window, with the
// cursor keys, Home, End, Page up and Page down to move and cursor right to
// attach statements to the field under the cursor. Return or Escape closes
// the report's files and goes back to the report selection.

#include "rptproc/report_session.h"
#include "toolkit/context.h"

namespace morvan::rptproc {

// Runs the list over session.fields (at least one) from session.top and
// session.row until Return or Escape; the position is kept in the session.
void RunFieldList(Context& ctx, ReportSession& session);

}  // namespace morvan::rptproc
