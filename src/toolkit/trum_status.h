#pragma once
// The common keyed-file request of the programs: TrumCall on the program's
// request with the operation, channel and key given and record number 1.

#include <string>

#include "toolkit/context.h"

namespace morvan {

// Returns the status (0, 51 or 71); the key found is in ctx.trum.key and a
// failure's engine error in ctx.trum.engine_error. The caller handles 71.
int TrumStatus(Context& ctx, const std::string& operation, int channel,
               const std::string& key = "");

}  // namespace morvan
