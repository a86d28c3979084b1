#pragma once
// TrumCall: the one routine through which the programs do their keyed-file
// work. The caller fills the request (operation, channel, key, record number,
// and for "OC"/"OO" the file name, for "OC" also key length and duplicate
// flag), calls TrumCall and reads status (0 done, 51 key not found, 71 any
// other error), engine_error (the raw engine code) and, after a successful
// find, key and record_found. TrumCall shows nothing; on status 71 the caller
// reports the request with ShowTrumError.
//
// An unknown operation never reaches the engine: engine error 1, status 71.
// After a successful find on a channel whose file keeps duplicates, the key
// comes back without its two suffix bytes; otherwise it is the whole 110-byte
// key buffer. What the channel holds is asked of the engine, so the cut
// follows the file open on that channel, whatever was opened since.

#include <optional>

#include "keyed/engine.h"
#include "keyed/trum_request.h"

namespace morvan::keyed {

void TrumCall(TrumRequest& request, Engine& engine);
// The common request: the operation, channel and key given, record number 1;
// returns the status.
TrumStatus TrumCall(TrumRequest& request, Engine& engine, TrumOperation operation, int channel,
                    const std::string& key = "");

// The engine function for a two-letter operation code, none when unknown.
std::optional<EngineFunction> TrumFunctionOf(const std::string& operation);

}  // namespace morvan::keyed
