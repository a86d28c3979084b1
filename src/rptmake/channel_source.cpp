#include "rptmake/channel_source.h"

#include "designs/processing_file.h"
#include "keyed/trum_call.h"
#include "platform/run_time_error.h"
#include "rptmake/generation_errors.h"

namespace morvan::rptmake {

std::optional<std::string> FindNotBelow(GeneratorRun& run, int channel, const std::string& key) {
  keyed::TrumRequest& r = run.trum;
  r.operation = keyed::OperationCode(keyed::TrumOperation::kFindNotBelow);
  r.channel = channel;
  r.key = key;
  r.record = 0;
  keyed::TrumCall(r, run.engine);
  if (r.status == TrumStatus::kDone) return r.key;
  if (r.status != TrumStatus::kNotFound) ReportTrumError(run);
  return std::nullopt;
}

FieldDefinitionRecord ChannelSource::ReadField(int record) {
  if (record < 1) platform::Raise(platform::kBadRecordNumber, "GET field definition");
  if (!run_.channels.IsOpen(kDefinitionChannel)) return DecodeReportFieldDefinition("");
  return DecodeReportFieldDefinition(run_.channels.GetRecord(kDefinitionChannel, record));
}

bool ChannelSource::FieldHasStatements(int field_number) {
  // Without a processing file (reported when it could not be opened) no
  // field has statements.
  if (!run_.processing_open) return false;
  auto key = FindNotBelow(run_, kProcessingChannel, FieldStatementSearchKey(field_number));
  return key && IsFieldStatementKey(*key, field_number);
}

std::optional<ReportLoop> ChannelSource::ReadLoop(int loop) {
  const std::string& report = run_.generation.info.report_name;
  auto key = FindNotBelow(run_, kProgramIndexChannel, ReportLoopSearchKey(report, loop));
  if (!key) return std::nullopt;
  return DecodeReportLoopKey(*key, report, loop);
}

bool ChannelSource::LoopHasStatements(int loop, int kind) {
  auto key = FindNotBelow(run_, kProgramIndexChannel, LoopStatementSearchKey(loop, kind));
  return key && IsLoopStatementKey(*key, loop, kind);
}

std::optional<DictionaryField> ChannelSource::LookUpTemporary(const std::string& name) {
  auto key = FindNotBelow(run_, kDictionaryChannel, DictionarySearchKey(name));
  if (!key) return std::nullopt;
  return DecodeDictionaryKey(*key, name);
}

}  // namespace morvan::rptmake
