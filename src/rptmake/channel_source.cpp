#include "rptmake/channel_source.h"

#include "designs/processing_file.h"
#include "keyed/engine_codes.h"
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

void ChannelSource::ReadStatementFields() {
  // One read of the keys costs about what one look-up does, where a report
  // has up to 100 fields to look up; a page of keys is read in one go.
  constexpr size_t kMostKeys = 1000;
  statement_fields_read_ = true;
  std::set<std::string> prefixes;
  size_t keys = 0;
  const int status =
      run_.engine.ScanKeys(kProcessingChannel, [&](std::string_view key, int /*record*/) {
        if (++keys > kMostKeys) return false;
        prefixes.emplace(key.substr(0, FieldStatementPrefix(0).size()));
        return true;
      });
  if (status == keyed::kOk && keys <= kMostKeys) statement_fields_ = std::move(prefixes);
}

bool ChannelSource::FieldHasStatements(int field_number) {
  // Without a processing file (reported when it could not be opened) no
  // field has statements.
  if (!run_.processing_open) return false;
  if (!statement_fields_read_) ReadStatementFields();
  if (statement_fields_) return statement_fields_->count(FieldStatementPrefix(field_number)) != 0;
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
