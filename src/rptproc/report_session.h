#pragma once
// The report that report processing is working on, from the proceed
// question until the user returns to the report selection: its name, its
// header and its fields. The report processing file (keyed channel 1) and
// the system file (keyed channel 2) stay open for as long.

#include <string>
#include <vector>

#include "designs/report_definition.h"
#include "platform/file_lock.h"
#include "rptproc/report_files.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::rptproc {

struct ReportSession {
  std::string report_name;
  ReportHeader header;
  std::vector<ReportField> fields;
  platform::FileLock lock;  // one editor per report while its fields are open
};

// Closes the report processing file and the system file.
void CloseReportFiles(Context& ctx);

}  // namespace morvan::rptproc
