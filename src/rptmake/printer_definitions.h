#pragma once
// The printer definition file FD01A: a count of printer records, then 17
// text items per printer, in the item syntax of FD01.

#include <string>

#include "platform/file_channels.h"

namespace morvan::rptmake {

struct PrinterDefinition {
  std::string name;                         // item 1
  std::string normal_pitch;                 // item 2 (4 characters used)
  int characters_per_inch = 0;              // item 3: the code of its one character
  std::string compressed_pitch;             // item 4 (4 characters used)
  std::string bold_on, bold_off;            // items 6, 7 (8 characters used)
  std::string underline_on, underline_off;  // items 8, 9
  std::string expanded_on, expanded_off;    // items 10, 11
};

struct PrinterSearch {
  bool found = false;
  // The matching record; otherwise the last whole record read, or empty
  // values when there was none (an empty name, no sequences, cpi 0).
  PrinterDefinition printer;
};

// Reads the open input channel from its start until the printer named is
// found. A count beyond the records present stops at the end of the file
// (not found); a negative or unreadable count counts as 0.
PrinterSearch FindPrinter(platform::FileChannels& channels, int channel, const std::string& name);

}  // namespace morvan::rptmake
