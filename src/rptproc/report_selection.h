#pragma once
// The report selection screen, RPTPROC's first screen: the user names a
// report (or picks it from the list of layouts), sees its description and
// system, and proceeds to its field list, prints its statements, or names
// another. Escape on the report name leaves to the main menu.

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::rptproc {

[[noreturn]] void SelectReport(Context& ctx);

}  // namespace morvan::rptproc
