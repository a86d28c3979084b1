#pragma once
// The field definition file (.FD) of the screen being painted: a random file
// of 73-byte records on its own channel, record 1 the header of the free
// record chain. Allocation and release check the whole chain step before
// anything is written, so that a damaged file is never made worse: a fault
// is thrown as FieldFileFault with the message to show, and the file is left
// as it was.

#include <string>

#include "designs/field_records.h"
#include "designs/screen_definition.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::formpnt {

inline constexpr const char* kFieldFileTitle = "FIELD DEFINITIONS";

// The slot takes what the screen shows of its field's record: the display
// width, the type, the decimals (or rows) and the two colour flags.
void ShowRecordInSlot(const FieldRecord& record, FieldSlot& slot);

// A corrupt chain or header; message is the text shown on line 24
// ("CORRUPTION of header record on file FIELD DEFINITIONS", ...).
struct FieldFileFault {
  std::string message;
};

class FieldFile {
 public:
  FieldFile(Context& ctx, int channel) : ctx_(ctx), channel_(channel) {}

  // Opens (or creates) the file; a screen that did not exist before gets a
  // fresh header. Throws RunTimeError when the file cannot be opened.
  void Open(const std::string& dos_name, bool write_new_header);
  // For the print of a saved screen, which only reads: no write access is
  // needed and a missing file is error 53, never created.
  void OpenForReading(const std::string& dos_name);
  void Close();
  bool IsOpen() const;

  FieldFileHeader ReadHeader();
  // A record at or past the end of the file reads as all NUL bytes (free).
  FieldRecord Read(int record);
  void Write(int record, const FieldRecord& field);

  // A record for a new field (not yet written). After it the fullness of
  // the file is reported: "is now FULL" with a wait for the return key above
  // 99 %, a timed "% FULL" warning above 95 %.
  int Allocate();
  // Returns the record to the free chain.
  void Release(int record);

 private:
  void ReportFullness(const FieldFileHeader& header);
  [[noreturn]] void HeaderCorruption();
  Context& ctx_;
  int channel_;
};

}  // namespace morvan::formpnt
