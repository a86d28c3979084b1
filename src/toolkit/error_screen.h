#pragma once
// ERROR module: the run-time error screen.

#include <string>

#include "toolkit/context.h"

namespace morvan {

// Returns only for errors other than 7 and 14 (those end the program).
void RunTimeErrorScreen(Context& ctx, double line_number, int error_number,
                        const std::string& program_name);
// The text of an error number ("Unprintable error" when unknown).
std::string ErrorText(int error_number);

}  // namespace morvan
