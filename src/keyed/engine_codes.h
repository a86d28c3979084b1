#pragma once
// Function codes and error codes of the keyed-file engine, and the texts the
// programs show for the error codes.

namespace morvan::keyed {

// Function codes of TrumEngine. 1-14 are the codes every caller uses; 8 and 9
// find the first and the last key of the file; 15-17 run several adds and
// deletes of one channel as a single transaction.
enum class EngineFunction : int {
  kCreate = 1,
  kOpen = 2,
  kClose = 3,
  kFindExact = 4,
  kFindNotBelow = 5,
  kNext = 6,
  kPrevious = 7,
  kFindFirst = 8,
  kFindLast = 9,
  kAdd = 10,
  kDelete = 11,
  kFindAfter = 12,
  kCloseAll = 13,
  kFindBefore = 14,
  kBeginBatch = 15,
  kCommitBatch = 16,
  kRollbackBatch = 17,
};

// Error codes returned by TrumEngine (0 = success).
enum EngineError : int {
  kOk = 0,
  kUnknownFunction = 1,
  kBadHeader = 2,  // the file's own header record is wrong
  kChannelInUse = 3,
  kKeyNotFound = 4,
  kNotAnIndex = 5,
  kInvalidKeyLength = 6,
  kCorruptFile = 7,  // the database underneath is damaged
  kKeyAlreadyOnFile = 9,
  kFileNotOpen = 10,
  kCreateFailed = 11,
  kDeleteKeyNotOnFile = 14,
  kBadDuplicateFlag = 20,
  kOpenFailed = 24,
  kReadFailed = 25,
  kWriteFailed = 26,
  kFileLocked = 27,
};

// Largest key the interface carries, and the length of the file name argument.
inline constexpr int kKeyBufferLength = 110;
inline constexpr int kFileNameLength = 40;

// The text shown for an engine error code; empty for codes without a text.
const char* EngineErrorText(int code);

}  // namespace morvan::keyed
