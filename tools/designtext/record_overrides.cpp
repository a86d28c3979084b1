/*
 * Carries the difference between a file built from named items and the real one as whole records
 * plus a length. ExportOverrides compares the two record by record and writes the lines;
 * ReadOverride collects such lines into a RecordOverrides, and ApplyOverrides puts them over the
 * built bytes. Export runs ApplyOverrides too, to learn what length an import would reach.
 */
#include "tools/designtext/record_overrides.h"

#include "tools/designtext/keyed_kind.h"

namespace morvan::designtext {

namespace {

// Bounds both record numbers and size, so a mistyped number cannot make ApplyOverrides grow the
// bytes without limit.
constexpr long kLargestFile = 16L * 1024 * 1024;

// Here n counts from 0. A record past the end reads as NULs and a short last one is padded, so
// files that differ only in trailing NULs show no differing record; the size line covers that.
std::string Record(const std::string& bytes, size_t n, size_t length) {
  std::string r = n * length < bytes.size() ? bytes.substr(n * length, length) : "";
  r.resize(length, '\0');
  return r;
}

}  // namespace

void ApplyOverrides(std::string& bytes, const RecordOverrides& overrides, size_t record_length) {
  for (const auto& [number, record] : overrides.records) {
    const size_t at = static_cast<size_t>(number - 1) * record_length;
    if (bytes.size() < at + record_length) bytes.resize(at + record_length, '\0');
    std::string padded = record;
    padded.resize(record_length, '\0');
    bytes.replace(at, record_length, padded);
  }
  // The size comes last because putting a record in may lengthen the bytes again.
  if (overrides.size) bytes.resize(static_cast<size_t>(*overrides.size), '\0');
}

void ExportOverrides(const std::string& built, const std::string& actual, size_t record_length,
                     TextOut& out) {
  std::string result = built;
  // Rounded up to take in a partial last record: 300 bytes in records of 128 make 3.
  const size_t records =
      (std::max(actual.size(), built.size()) + record_length - 1) / record_length;
  for (size_t n = 0; n < records; ++n) {
    const std::string want = Record(actual, n, record_length);
    if (Record(built, n, record_length) == want) continue;
    out.Line("record", {std::to_string(n + 1), Quoted(TrimNuls(want))});
    RecordOverrides one;
    one.records[static_cast<long>(n + 1)] = want;
    ApplyOverrides(result, one, record_length);
  }
  if (result.size() != actual.size()) out.Line("size", {std::to_string(actual.size())});
}

bool ReadOverride(ItemReader& r, const std::string& keyword, size_t record_length,
                  RecordOverrides& overrides) {
  if (keyword == "record") {
    const long number = r.NumberValue(r.Required("a record number"), "record", 1,
                                      kLargestFile / static_cast<long>(record_length));
    std::string bytes = r.Required("the record's bytes");
    if (bytes.size() > record_length)
      r.Error("a record has " + std::to_string(record_length) + " bytes, not " +
              std::to_string(bytes.size()));
    if (overrides.records.count(number))
      r.Error("record " + std::to_string(number) + " given twice");
    overrides.records[number] = bytes;
    return true;
  }
  if (keyword == "size") {
    overrides.size = r.NumberValue(r.Required("a number of bytes"), "size", 0, kLargestFile);
    return true;
  }
  return false;
}

}  // namespace morvan::designtext
