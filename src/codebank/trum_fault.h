#pragma once
// A keyed-file request that failed with status 71: reported by ShowTrumError,
// which ends the program's current work through the end-program prompt and
// the main menu.

#include "toolkit/context.h"

namespace morvan::codebank {

[[noreturn]] void ReportTrumFault(Context& ctx);

// Runs the request in ctx.trum (operation, channel and key as given, record
// number 1) and returns its status (0, 51 or 71); the caller handles 71.
int TrumStatus(Context& ctx, const std::string& operation, int channel,
               const std::string& key = "");
// The same, with status 71 going to ReportTrumFault.
int Trum(Context& ctx, const std::string& operation, int channel, const std::string& key = "");

}  // namespace morvan::codebank
