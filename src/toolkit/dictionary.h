#pragma once
// Reading and extending a system's data dictionary (its .SY index) through
// TrumCall on the program's keyed-file request. Every routine leaves the
// request of its last engine call in ctx.trum, so that a caller can report a
// fault with ShowTrumError; statuses are those of TrumCall.

#include <string>

#include "designs/dictionary_records.h"
#include "keyed/trum_request.h"

namespace morvan {

struct Context;

inline constexpr TrumStatus kDictionaryFound = TrumStatus::kDone;
inline constexpr TrumStatus kDictionaryNotFound = TrumStatus::kNotFound;
inline constexpr TrumStatus kDictionaryError = TrumStatus::kFailed;

// The system header, found as the first key of the index. An index whose
// first key is not a header record counts as having none (not found).
TrumStatus ReadSystemHeader(Context& ctx, int channel, SystemHeader& header);

enum class FieldMatch {
  kExact,      // the name in the given file
  kOtherFile,  // the same name in another file; field.file tells which
  kNotFound,
  kError,  // ctx.trum holds the failed request
};
// The first definition not below "C" + name (NUL-padded to 10) + file: an
// exact hit matches in positions 1-21, a hit on positions 1-11 only is the
// same name in another file. A name longer than 10 characters is never found.
FieldMatch FindField(Context& ctx, int channel, const std::string& name, const std::string& file,
                     FieldDefinition& field);
// The definition that follows the one last read on the channel (key order);
// not found at the end of the field definitions.
TrumStatus NextField(Context& ctx, int channel, FieldDefinition& field);
// A field of that name in any file: the first definition not below
// "C" + name + 45 NULs whose name (positions 2-11) is the name.
TrumStatus FindFieldByName(Context& ctx, int channel, const std::string& name,
                           FieldDefinition& field);
// Adds the definition and then its cross-reference record (whose outcome is
// not checked; it is written only when the definition was). Returns the
// status of adding the definition, which ctx.trum keeps.
TrumStatus AddField(Context& ctx, int channel, const FieldDefinition& field);

// Exact search for the word in the reserved-word index open on channel: found when
// it is reserved, not found when not (always for a word longer than 10 characters).
TrumStatus FindReservedWord(Context& ctx, int channel, const std::string& word);

}  // namespace morvan
