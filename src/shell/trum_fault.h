#pragma once
// A keyed-file request that failed with status 71, in the programs whose
// work it ends: reported by ShowTrumError, then the end-program prompt and
// the main menu.

namespace morvan {

struct Context;

[[noreturn]] void ReportTrumFault(Context& ctx);

}  // namespace morvan
