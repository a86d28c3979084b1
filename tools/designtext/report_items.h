#pragma once
// A report definition (.RD) as the items of its text form: the header, and
// the used slots of the field position table in slot order, each with its
// field definition record when it has one of its own.

#include <optional>
#include <string>
#include <vector>

#include "designs/report_definition.h"

namespace morvan::designtext {

struct ReportSlot {
  int slot = 0;  // 1-100
  int line = 0;
  int column = 0;
  int record = 0;
  std::optional<FieldDefinitionRecord> field;
};

struct ReportItems {
  ReportHeader header;
  std::vector<ReportSlot> slots;
};

// The items of the file's bytes (slots whose entries are all 0 left out; a
// record that lies outside the file or that an earlier slot has taken is
// not read as a field).
ReportItems DecodeReportItems(const std::string& bytes);
// Records 1 to 14 and the field records, nothing more.
std::string EncodeReportItems(const ReportItems& items);

}  // namespace morvan::designtext
