#pragma once
// ShowMessage: message lines 1 and 2 of the message state on rows 24 and 25.

#include <string>

namespace morvan {

struct Context;

// Every message stays at least kMessageMinimumSeconds on screen before the
// next one replaces it (not across midnight). Unless the no-beep flag is
// set, it beeps and discards type-ahead; with the timed flag it waits the
// configured message time and clears rows 24-25. Clears the list-allowed,
// no-beep and timed flags (both copies of list-allowed: the message state's
// and the field request's) and empties both message lines.
void ShowMessage(Context& ctx);
// Convenience: set the lines (flags as the caller left them) and show them.
void ShowMessageLines(Context& ctx, const std::string& line1, const std::string& line2);

inline constexpr double kMessageMinimumSeconds = 4.0;

// When the row of the given shown bit (1 = row 24, 2 = row 25) carries a
// message shown less than the minimum ago, waits the rest. True when it was
// still within the minimum (whether or not a wait was needed).
bool WaitOutMessage(Context& ctx, int bit);
// Before new lines go on rows 24 and 25: waits out a message still within its
// minimum on each row that receives a non-empty line, then forgets both
// shown messages.
void WaitOutMessages(Context& ctx, const std::string& line24, const std::string& line25);

}  // namespace morvan
