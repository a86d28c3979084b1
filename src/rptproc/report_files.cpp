/*
 * Builds the file names of a report and reads its definition file. ReadReportHeader and
 * LoadFieldList each open the definition on kDefinitionChannel, fetch records by number and close
 * it again, so the channel must be free when they are called. LoadFieldList goes from the position
 * table to the definition records and names the fields with ListedName. DefinitionCutShort does
 * without the channel and judges the bytes of the whole file.
 */
#include "rptproc/report_files.h"

#include "platform/run_time_error.h"
#include "toolkit/context.h"
#include "toolkit/dos_name.h"
#include "toolkit/file_routines.h"

namespace morvan::rptproc {

namespace {

constexpr size_t kReportNameLength = 10;

// Opens the definition file for reading only; false when it cannot be.
bool OpenDefinition(Context& ctx, const std::string& report) {
  int error = 0;
  OpenRandomForReading(ctx, DefinitionFileName(ctx, report), kDefinitionChannel,
                       kReportRecordLength, error);
  return error == 0;
}

}  // namespace

bool IsReportName(const std::string& name) {
  return IsSafeFileName(name, kReportNameLength);
}

std::string LayoutFileName(const Context& ctx, const std::string& report) {
  return ctx.DataFile(report + ".RL");
}
std::string DefinitionFileName(const Context& ctx, const std::string& report) {
  return ctx.DataFile(report + ".RD");
}
std::string ProcessFileName(const Context& ctx, const std::string& report) {
  return ctx.DataFile(report + ".RV");
}

bool ReadReportHeader(Context& ctx, const std::string& report, ReportHeader& header) {
  if (!OpenDefinition(ctx, report)) return false;
  header = DecodeReportHeader(ctx.channels.GetRecord(kDefinitionChannel, kReportHeaderRecord));
  ctx.channels.Close(kDefinitionChannel);
  return true;
}

std::string ListedName(const FieldDefinitionRecord& field) {
  if (field.array_flag == 'N') return field.name;
  if (field.element > 0) return field.name + "(" + std::to_string(field.element) + ")";
  return field.name + "(" + field.subscript_name + ")";
}

std::vector<ReportField> LoadFieldList(Context& ctx, const std::string& report) {
  std::vector<ReportField> fields;
  // An empty result can therefore mean an unopened file as well as a report without fields.
  if (!OpenDefinition(ctx, report)) return fields;
  std::vector<std::string> table;
  for (int r = 0; r < kFieldTableRecords; ++r)
    table.push_back(ctx.channels.GetRecord(kDefinitionChannel, kFieldTableFirstRecord + r));
  const FieldPositionTable positions = DecodeFieldPositionTable(table);
  for (size_t k = 0; k < kMaxReportFields; ++k) {
    if (positions.line[k] <= 0 || positions.record[k] <= 0) continue;
    const FieldDefinitionRecord field = DecodeReportFieldDefinition(
        ctx.channels.GetRecord(kDefinitionChannel, positions.record[k]));
    // A record past the end of the file reads as all NUL: no field there.
    if (field.name.empty()) continue;
    fields.push_back({ListedName(field), field.description, field.statement_field});
  }
  ctx.channels.Close(kDefinitionChannel);
  return fields;
}

bool DefinitionCutShort(Context& ctx, const std::string& report) {
  try {
    return ReportDefinitionCutShort(ctx.files.ReadWholeFile(DefinitionFileName(ctx, report)));
  } catch (const platform::RunTimeError&) {
    return false;  // a file that cannot be read is reported when it is opened
  }
}

}  // namespace morvan::rptproc
