#include "rptmake/channel_source.h"

#include <algorithm>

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

void ChannelSource::KeySnapshot::Read(keyed::Engine& engine) {
  tried_ = true;
  if (engine.DuplicateFlag(channel_) != 'U') return;
  key_length_ = static_cast<size_t>(engine.KeyLength(channel_));
  bool whole = true;
  const int status = engine.ScanKeys(channel_, [&](std::string_view key, int /*record*/) {
    if (keys_.size() == most_keys_) {
      whole = false;
      return false;
    }
    keys_.emplace_back(key);
    return true;
  });
  usable_ = status == keyed::kOk && whole;
  if (!usable_) std::vector<std::string>().swap(keys_);
}

std::optional<std::string> ChannelSource::KeySnapshot::FindNotBelow(GeneratorRun& run,
                                                                    const std::string& key) {
  if (!tried_) Read(run.engine);
  if (!usable_) return rptmake::FindNotBelow(run, channel_, key);
  // As the engine takes a key: cut at 110 bytes, padded to the key length
  // with NULs; and as the call gives the key found: the whole 110 bytes.
  std::string bound =
      key.substr(0, std::min(key.size(), static_cast<size_t>(keyed::kKeyBufferLength)));
  bound.resize(key_length_, '\0');
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), bound);
  if (at == keys_.end()) return std::nullopt;
  std::string found = *at;
  found.resize(static_cast<size_t>(keyed::kKeyBufferLength), '\0');
  return found;
}

bool ChannelSource::FieldHasStatements(int field_number) {
  // Without a processing file (reported when it could not be opened) no
  // field has statements.
  if (!run_.processing_open) return false;
  auto key = processing_.FindNotBelow(run_, FieldStatementSearchKey(field_number));
  return key && IsFieldStatementKey(*key, field_number);
}

std::optional<ReportLoop> ChannelSource::ReadLoop(int loop) {
  const std::string& report = run_.generation.info.report_name;
  auto key = program_.FindNotBelow(run_, ReportLoopSearchKey(report, loop));
  if (!key) return std::nullopt;
  return DecodeReportLoopKey(*key, report, loop);
}

bool ChannelSource::LoopHasStatements(int loop, int kind) {
  auto key = program_.FindNotBelow(run_, LoopStatementSearchKey(loop, kind));
  return key && IsLoopStatementKey(*key, loop, kind);
}

std::optional<DictionaryField> ChannelSource::LookUpTemporary(const std::string& name) {
  auto key = dictionary_.FindNotBelow(run_, DictionarySearchKey(name));
  if (!key) return std::nullopt;
  return DecodeDictionaryKey(*key, name);
}

}  // namespace morvan::rptmake
