#pragma once
// The field list screen: the fields of the report, 14 to a window, with the
// cursor keys, Home, End, Page up and Page down to move and cursor right to
// attach statements to the field under the cursor. Return or Escape closes
// the report's files and goes back to the report selection.

#include "rptproc/report_session.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::rptproc {

// Runs the list over session.fields (at least one) from the first field until
// Return or Escape; after statement processing the list comes back at the
// same position.
void RunFieldList(Context& ctx, ReportSession& session);

}  // namespace morvan::rptproc
