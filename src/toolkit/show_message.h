#pragma once
// ShowMessage: message lines 1 and 2 of the message state on rows 24 and 25.

#include "toolkit/context.h"

namespace morvan {

void ShowMessage(Context& ctx);
// Convenience: set the lines (and flags) and show them.
void ShowMessageLines(Context& ctx, const std::string& line1, const std::string& line2);

}  // namespace morvan
