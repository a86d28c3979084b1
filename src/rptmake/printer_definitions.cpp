/*
 * Looks a printer up by reading its file forward once: the leading count limits the loop, and each
 * record is read whole before its name is compared.
 */
#include "rptmake/printer_definitions.h"

#include <optional>

#include "designs/file_numbers.h"
#include "platform/run_time_error.h"
#include "toolkit/text_shaping.h"

namespace morvan::rptmake {

namespace {

std::optional<PrinterDefinition> ReadPrinter(platform::FileChannels& ch, int channel) {
  std::string items[17];
  try {
    // All 17 items are taken, even those not kept (item 5 and items 12 to 17), so the channel
    // stands at the next record.
    for (auto& item : items) item = ch.InputItem(channel);
  } catch (const platform::RunTimeError& e) {
    if (e.number() != platform::kInputPastEnd) throw;
    return std::nullopt;  // the file ends inside this record
  }
  PrinterDefinition p;
  p.name = items[0];
  p.normal_pitch = items[1];
  // The cast keeps codes above 127 positive where char is signed.
  p.characters_per_inch = items[2].empty() ? 0 : static_cast<unsigned char>(items[2][0]);
  p.compressed_pitch = items[3];
  p.bold_on = items[5];
  p.bold_off = items[6];
  p.underline_on = items[7];
  p.underline_off = items[8];
  p.expanded_on = items[9];
  p.expanded_off = items[10];
  return p;
}

}  // namespace

PrinterSearch FindPrinter(platform::FileChannels& ch, int channel, const std::string& name) {
  PrinterSearch result;
  long count = 0;
  try {
    count = ParseLeadingInt(ch.InputItem(channel));
  } catch (const platform::RunTimeError& e) {
    if (e.number() != platform::kInputPastEnd) throw;
  }
  for (long i = 0; i < count; ++i) {
    auto p = ReadPrinter(ch, channel);
    if (!p) break;
    // Stored before the comparison, so a failed search still returns the last whole record.
    result.printer = *p;
    if (p->name == name) {
      result.found = true;
      break;
    }
  }
  return result;
}

}  // namespace morvan::rptmake
