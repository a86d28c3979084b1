#pragma once
// The keyed indexes the painter uses: the system's dictionary (.SY) and the
// reserved-word index RESERVED, both in the data directory.

#include <string>

#include "formpnt/formpnt_state.h"
#include "keyed/trum_request.h"

namespace morvan::formpnt {

// Opens the index file on the keyed channel; its status.
TrumStatus OpenIndex(Context& ctx, int channel, const std::string& dos_name);
void CloseIndex(Context& ctx, int channel);

enum class SystemCheck { kFound, kNotFound, kFault };
// The system's index must exist; its header record gives the description.
// The index is opened for this and closed again. kFault: a keyed-file error,
// ctx.trum holds the request (the caller reports it and asks again).
SystemCheck CheckSystem(Context& ctx, const std::string& system_name, std::string& description);

// Opens the screen's system dictionary for the editor (when the screen has
// a system). False on a keyed-file error: ctx.trum holds the request, and
// the caller ends the painting with FatalTrumError.
[[nodiscard]] bool OpenSystemDictionary(FormpntState& state);
void CloseSystemDictionary(FormpntState& state);

// RESERVED, opened at start-up; false when it cannot be opened.
bool OpenReservedWords(FormpntState& state);

}  // namespace morvan::formpnt
