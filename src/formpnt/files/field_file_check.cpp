/*
 * Compares a field file, held as one string of bytes, with the slots of its screen. It checks the
 * header, the free chain and the status of the records, then whether each used slot has a record
 * of its own. On damage it builds a new file from the records the slots can still claim, and it
 * lists the slots that have none; the definition itself is not changed.
 */
#include "formpnt/files/field_file_check.h"

#include <algorithm>
#include <set>

#include "designs/field_records.h"

namespace morvan::formpnt {
namespace {

std::string RecordAt(const std::string& bytes, int record) {
  return bytes.substr(static_cast<size_t>(record - 1) * kFieldRecordBytes, kFieldRecordBytes);
}

int StatusOf(const std::string& bytes, int record) {
  // The cast keeps status bytes above 127 from turning negative and passing as small.
  return static_cast<unsigned char>(bytes[static_cast<size_t>(record - 1) * kFieldRecordBytes]);
}

// The free chain from the header's head: every link names a free record
// of the file, and no record comes twice.
bool ChainHolds(const std::string& bytes, const FieldFileHeader& h, int records) {
  // Remembering the links ends the walk when the chain runs in a circle.
  std::set<int> seen;
  for (int link = h.free_head; link != -1;) {
    // The range is tested before StatusOf, which would otherwise index past the bytes.
    if (link <= 1 || link > h.highest || link > records || !seen.insert(link).second) return false;
    if (StatusOf(bytes, link) != 0) return false;
    link = DecodeFieldRecord(RecordAt(bytes, link)).next_free;
  }
  return true;
}

// Kept records stay at their numbers, so the slots remain valid. With records 2 and 5 kept, the
// highest is 5, the free head is 3, 3 links to 4, and 4 ends the chain.
std::string Repair(const std::string& bytes, int records, const FieldFileHeader& h,
                   const std::set<int>& kept) {
  FieldFileHeader fresh;
  fresh.maximum = h.maximum > 0 ? h.maximum : kFieldFileMaximum;
  fresh.highest = kept.empty() ? 1 : *kept.rbegin();
  fresh.in_use = static_cast<int>(kept.size());
  std::vector<int> free_records;
  for (int r = 2; r <= fresh.highest; ++r)
    if (!kept.count(r)) free_records.push_back(r);
  fresh.free_head = free_records.empty() ? -1 : free_records.front();
  std::string out = EncodeFieldFileHeader(fresh);
  for (int r = 2; r <= fresh.highest; ++r) {
    if (kept.count(r) && r <= records) {
      out += RecordAt(bytes, r);
    } else {
      auto it = std::find(free_records.begin(), free_records.end(), r);
      const int next = it + 1 == free_records.end() ? -1 : *(it + 1);
      out += EncodeFreeRecord(next);
    }
  }
  return out;
}

}  // namespace

FieldFileCheck CheckFieldFile(const std::string& bytes, const ScreenDefinition& def) {
  FieldFileCheck check;
  const int records = static_cast<int>(bytes.size() / kFieldRecordBytes);
  // 150 bytes are two whole records and 4 bytes over, which counts as damage; the rest is dropped
  // in a repair.
  bool damaged = records == 0 || bytes.size() % kFieldRecordBytes != 0;
  const FieldFileHeader h =
      records > 0 ? DecodeFieldFileHeader(RecordAt(bytes, 1)) : FieldFileHeader{};
  if (records > 0) {
    damaged = damaged || h.maximum <= 0 || h.in_use < 0 || h.highest < 1 ||
              !ChainHolds(bytes, h, records);
    int in_use = 0;
    for (int r = 2; r <= records; ++r) {
      const int status = StatusOf(bytes, r);
      if (status > 1 || (status == 1 && r > h.highest)) damaged = true;
      if (status == 1) ++in_use;
    }
    // The header's count must match the records actually marked as used.
    if (in_use != h.in_use) damaged = true;
  }
  std::set<int> kept;
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    const FieldSlot& f = def.slots[static_cast<size_t>(slot)];
    if (f.row == 0) continue;
    const int r = f.record;
    // The range comes first, since StatusOf needs a valid record. When two slots name the same
    // record, the lower slot keeps it and the other is dropped.
    const bool good = r >= 2 && r <= records && StatusOf(bytes, r) == 1 && !kept.count(r);
    if (good) {
      kept.insert(r);
    } else {
      check.dropped_slots.push_back(slot);
      damaged = true;
    }
  }
  check.damaged = damaged;
  if (damaged) check.repaired = Repair(bytes, records, h, kept);
  return check;
}

}  // namespace morvan::formpnt
