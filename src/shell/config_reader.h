#pragma once
// Reading the configuration files FD01, TABLE.KYS and SCREEN.KYS from the
// current directory. A missing or short file raises run-time error 53 or 62.

#include "toolkit/context.h"

namespace morvan {

void ReadTableKeys(Context& ctx);              // TABLE.KYS: KeyNames, then KeyTable
void ReadScreenKeys(Context& ctx, int items);  // SCREEN.KYS: 110 or 2 items
void ReadSessionConfig(Context& ctx);          // FD01
std::string BuildSessionLabel(const SessionConfig& config);

}  // namespace morvan
