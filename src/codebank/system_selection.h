#pragma once
// CODEBANK's first screen: the system selection. The user names a system of
// the data dictionary; its library file is opened (created on first use) and
// the proceed question leads to the routine list or the print run. Escape on
// the system name leaves through ExitToMenu; the screen never returns.

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::codebank {

[[noreturn]] void SelectSystem(Context& ctx);

}  // namespace morvan::codebank
