#pragma once
// KBREAD and DELAY: every wait for a key goes through ReadKey, which keeps
// the clock running and handles the interrupt and command-processor keys.

#include <string>

#include "toolkit/context.h"

namespace morvan {

// One key: one character, or NUL + scan code for an extended key. With
// clock_row > 0 the time of day is kept up to date at that position.
// interrupt_key and command_key are compared with the second character of
// extended keys (KeyTable entries 48 and 49).
std::string ReadKey(Context& ctx, int clock_row, int clock_col, const std::string& interrupt_key,
                    const std::string& command_key);
// ReadKey with the clock at row 2 column 72 and the hot keys of the key table.
std::string ReadKeyWithClock(Context& ctx);
void FlushKeys(Context& ctx);
void WaitSeconds(Context& ctx, int n);

}  // namespace morvan
