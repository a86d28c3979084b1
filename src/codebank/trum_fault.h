#pragma once
// A keyed-file request that failed with status 71: reported by ShowTrumError,
// which ends the program's current work through the end-program prompt and
// the main menu.

#include "toolkit/context.h"
#include "toolkit/trum_status.h"

namespace morvan::codebank {

[[noreturn]] void ReportTrumFault(Context& ctx);

// TrumStatus (toolkit/trum_status.h), with status 71 going to ReportTrumFault.
int Trum(Context& ctx, const std::string& operation, int channel, const std::string& key = "");

}  // namespace morvan::codebank
