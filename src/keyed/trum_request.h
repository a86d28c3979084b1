#pragma once
// The keyed-file request of TrumCall (program-wide variables of each main
// program).

#include <iosfwd>
#include <string>

namespace morvan::keyed {

// The operations of TrumCall, each written in the request as its two-letter
// code (OperationCode).
enum class TrumOperation {
  kCreate,        // "OC": create and open
  kOpen,          // "OO"
  kClose,         // "CL"
  kFindKey,       // "SK": the exact key
  kFindNotBelow,  // "SG": the first key not below the key given
  kNext,          // "SN"
  kPrevious,      // "SP"
  kFindFirst,     // "SF"
  kFindLast,      // "SL"
  kAddKey,        // "SA"
  kDeleteKey,     // "SD"
  kFindAfter,     // "FN": the first key after every key that begins with the key given
};

const char* OperationCode(TrumOperation operation);

// The outcome of a request.
enum class TrumStatus : int {
  kDone = 0,
  kNotFound = 51,  // the engine's "key not found"
  kFailed = 71,    // any other engine error
};
std::ostream& operator<<(std::ostream& out, TrumStatus status);  // the number

struct TrumRequest {
  std::string operation;  // "OC", "OO", "CL", "SK", "SG", "SN", "SP", "SF", "SL", "SA", "SD", "FN"
  int channel = 0;
  std::string key;             // key in; the key found after a successful find (bytes, NULs kept)
  int record = 0;              // record number in
  int record_found = 0;        // record number out
  std::string file_name;       // "OC", "OO"
  int key_length = 0;          // "OC"
  std::string duplicate_flag;  // "OC"
  TrumStatus status = TrumStatus::kDone;
  int engine_error = 0;  // raw error code of the last call
  // Key length (as the engine reports it, suffix included) and duplicate flag
  // of the latest successful create/open. The suffix cut itself follows the
  // file open on the channel of each call.
  int remembered_key_length = 0;
  std::string remembered_duplicate_flag;
};

}  // namespace morvan::keyed

namespace morvan {
// The programs name the request's operations and statuses without the layer.
using keyed::TrumOperation;
using keyed::TrumStatus;
}  // namespace morvan
