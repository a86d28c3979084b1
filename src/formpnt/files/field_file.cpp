/*
 * Reads and writes field records and hands them out from a chain of free ones. The header in
 * record 1 names the first free record, and each free record names the next, down to -1. Allocate
 * takes from the head of the chain and Release puts back there, and both finish their checks
 * before the first write. The channel must be opened before any record is read or written.
 */
#include "formpnt/files/field_file.h"

#include <cmath>

#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/keyboard.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {

// The slot's position and record number are left alone, so this can refresh a field already
// placed.
void ShowRecordInSlot(const FieldRecord& record, FieldSlot& slot) {
  slot.display_width = record.display_width;
  slot.type = record.type;
  slot.decimals_or_rows = record.decimals_or_rows;
  slot.colour1 = record.colour1;
  slot.colour2 = record.colour2;
}

namespace {

constexpr int kLargestRecord = 32767;

std::string Title() {
  return kFieldFileTitle;
}

// A chain link that can name a free record: -1 (end) or 2..highest.
bool ValidLink(int link, int highest) {
  // 0 is no link, and 1 is the header, which must never be handed out.
  return link == -1 || (link > 1 && link <= highest);
}

}  // namespace

void FieldFile::Open(const std::string& dos_name, bool write_new_header) {
  // Closing first lets the same object move on to another file.
  if (ctx_.channels.IsOpen(channel_)) ctx_.channels.Close(channel_);
  ctx_.channels.Open(channel_, dos_name, platform::FileMode::kRandom, kFieldRecordBytes);
  if (write_new_header)
    ctx_.channels.PutRecord(channel_, 1, EncodeFieldFileHeader(FieldFileHeader{}));
}

void FieldFile::OpenForReading(const std::string& dos_name) {
  if (ctx_.channels.IsOpen(channel_)) ctx_.channels.Close(channel_);
  ctx_.channels.Open(channel_, dos_name, platform::FileMode::kRandom, kFieldRecordBytes, true);
}

void FieldFile::Close() {
  if (ctx_.channels.IsOpen(channel_)) ctx_.channels.Close(channel_);
}

bool FieldFile::IsOpen() const {
  return ctx_.channels.IsOpen(channel_);
}

FieldFileHeader FieldFile::ReadHeader() {
  return DecodeFieldFileHeader(ctx_.channels.GetRecord(channel_, 1));
}

FieldRecord FieldFile::Read(int record) {
  return DecodeFieldRecord(ctx_.channels.GetRecord(channel_, record));
}

void FieldFile::Write(int record, const FieldRecord& field) {
  ctx_.channels.PutRecord(channel_, record, EncodeFieldRecord(field));
}

void FieldFile::HeaderCorruption() {
  throw FieldFileFault{"CORRUPTION of header record on file " + Title()};
}

// Reuses the head of the free chain, or extends the file by one record when the chain is empty.
// The caller must then write the record with status 1, or Release will refuse it later.
int FieldFile::Allocate() {
  FieldFileHeader h = ReadHeader();
  if (h.maximum <= 0 || h.in_use < 0 || h.highest < 1 || !ValidLink(h.free_head, h.highest))
    HeaderCorruption();
  int record;
  if (h.free_head == -1) {
    record = h.highest + 1;
    if (record <= 1 || record > kLargestRecord) HeaderCorruption();
    // A record past the highest should be unwritten and read as zeros; any other status
    // contradicts the header.
    if (Read(record).status != 0)
      throw FieldFileFault{"Record" + std::to_string(record) + " ALREADY in USE on file " +
                           Title()};
    h.highest = record;
  } else {
    record = h.free_head;
    FieldRecord head = Read(record);
    if (head.status != 0)
      throw FieldFileFault{"Record" + std::to_string(record) + " ALREADY in USE on file " +
                           Title()};
    // Checked before the link becomes the new head, or a bad link would be written into the
    // header.
    if (!ValidLink(head.next_free, h.highest)) HeaderCorruption();
    h.free_head = head.next_free;
  }
  ++h.in_use;
  ctx_.channels.PutRecord(channel_, 1, EncodeFieldFileHeader(h));
  // Divides by the maximum, which was checked above to be positive.
  ReportFullness(h);
  return record;
}

void FieldFile::Release(int record) {
  FieldFileHeader h = ReadHeader();
  if (record <= 1)
    throw FieldFileFault{"Record" + std::to_string(record) +
                         " for deletion will cause header record corruption"};
  if (h.in_use - 1 < 0) HeaderCorruption();
  // Stops a record from being released twice, which would make the chain run in a circle.
  if (Read(record).status != 1)
    throw FieldFileFault{"Record" + std::to_string(record) +
                         " for deletion is NOT in USE on file " + Title()};
  const int old_head = h.free_head;
  if (!ValidLink(old_head, h.highest)) HeaderCorruption();
  h.free_head = record;
  --h.in_use;
  ctx_.channels.PutRecord(channel_, 1, EncodeFieldFileHeader(h));
  // With head 5, releasing record 3 makes 3 the head and lets it point to 5, so the last one
  // released is the first reused.
  ctx_.channels.PutRecord(channel_, record, EncodeFreeRecord(old_head));
}

void FieldFile::ReportFullness(const FieldFileHeader& h) {
  // With a maximum of 105, 99 in use says nothing, 100 warns with 95 % and 104 counts as full.
  const double ratio = static_cast<double>(h.in_use) / h.maximum;
  if (ratio > 0.99) {
    ctx_.message.line1 = "File " + Title() + " is now FULL";
    ShowMessage(ctx_);
    PrintAtPos(ctx_, 25, 1, CentreText("Press the return key to continue", 80));
    std::string key;
    // Other keys are read and dropped until one of the two return keys comes.
    do {
      key = ReadKey(ctx_, 0, 0, ctx_.keys.Entry(KeyRole::kInterrupt),
                    ctx_.keys.Entry(KeyRole::kCommandProcessor));
    } while (!ctx_.keys.Matches(KeyRole::kReturn, key) &&
             !ctx_.keys.Matches(KeyRole::kReturn2, key));
    ScrollWindow(ctx_, 24, 1, 25, 80, 0, 1);
    ctx_.message.shown = 0;
  } else if (ratio > 0.95) {
    const int percent = static_cast<int>(std::floor(ratio * 100));
    ctx_.message.line1 = "Warning - File " + Title() + " is " + std::to_string(percent) + "% FULL";
    ctx_.message.timed = 1;
    ShowMessage(ctx_);
  }
}

}  // namespace morvan::formpnt
