#pragma once
// The print run of the statement library (answer P to the proceed question).

#include "codebank/library.h"
#include "toolkit/context.h"

namespace morvan::codebank {

// Prints the library open on channel 1 (with the system file on channel 2)
// on the printer or the screen. When it returns, the caller closes both
// files and draws the system selection screen again.
void PrintLibrary(Context& ctx, Library& library);

}  // namespace morvan::codebank
