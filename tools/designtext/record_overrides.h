#pragma once
// Whole records of a random file given as bytes, for the bytes that the
// named items of a text form do not carry (a record's unused bytes, stale
// records, a damaged tail):
//     record N "BYTES"    record N exactly (NUL-padded to the record length)
//     size N              the file's length in bytes
// Import builds the file from its items, puts these records over it, then
// cuts or NUL-pads it to the size; export writes just what that needs.

#include <map>
#include <optional>
#include <string>

#include "tools/designtext/text_form.h"

namespace morvan::designtext {

struct RecordOverrides {
  std::map<long, std::string> records;  // record number (from 1) -> bytes
  std::optional<long> size;
};

// The lines that turn built into actual.
void ExportOverrides(const std::string& built, const std::string& actual, size_t record_length,
                     TextOut& out);
// Reads a "record" or "size" line; false for any other keyword.
bool ReadOverride(ItemReader& r, const std::string& keyword, size_t record_length,
                  RecordOverrides& overrides);
void ApplyOverrides(std::string& bytes, const RecordOverrides& overrides, size_t record_length);

}  // namespace morvan::designtext
