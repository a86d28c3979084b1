#pragma once
// KBREAD and DELAY: every wait for a key goes through ReadKey, which keeps
// the clock running and handles the interrupt and command-processor keys.

#include <string>

namespace morvan {

struct Context;

// One key: one character, or NUL + scan code for an extended key. With
// clock_row > 0 the time of day is kept up to date at that position.
// interrupt_key and command_key are compared with the second character of
// extended keys (KeyTable entries 48 and 49).
std::string ReadKey(Context& ctx, int clock_row, int clock_col, const std::string& interrupt_key,
                    const std::string& command_key);
// ReadKey with the clock at row 2 column 72 and the hot keys of the key table.
std::string ReadKeyWithClock(Context& ctx);
// Reads keys until none is pending.
void FlushKeys(Context& ctx);
// Waits until n whole-second boundaries of the clock have passed (n <= 0
// returns at once). Any n ends; the wait sleeps, it does not spin.
void WaitSeconds(Context& ctx, int n);

// Writes the first eight characters of the time of day at row, col in the
// normal colours with the cursor hidden; the caller's colour state, cursor
// position and cursor visibility are left as they were.
void ShowClock(Context& ctx, int row, int col);
// Lets ms milliseconds pass in small steps (the console's clock moves on).
void SleepMs(Context& ctx, long long ms);

}  // namespace morvan
