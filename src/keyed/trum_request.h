#pragma once
// The keyed-file request of TrumCall (program-wide variables of each main
// program).

#include <string>

namespace morvan::keyed {

struct TrumRequest {
  std::string operation;  // "OC", "OO", "CL", "SK", "SG", "SN", "SP", "SF", "SL", "SA", "SD", "FN"
  int channel = 0;
  std::string key;             // key in; the key found after a successful find (bytes, NULs kept)
  int record = 0;              // record number in
  int record_found = 0;        // record number out
  std::string file_name;       // "OC", "OO"
  int key_length = 0;          // "OC"
  std::string duplicate_flag;  // "OC"
  int status = 0;              // 0 success, 51 key not found, 71 other engine error
  int engine_error = 0;        // raw error code of the last call
  // Key length (as the engine reports it, suffix included) and duplicate flag
  // of the latest successful create/open. The suffix cut itself follows the
  // file open on the channel of each call.
  int remembered_key_length = 0;
  std::string remembered_duplicate_flag;
};

}  // namespace morvan::keyed
