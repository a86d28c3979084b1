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
  constexpr size_t kStride = keyed::kKeyBufferLength;
  bool whole = true;
  const int status = engine.ScanKeys(channel_, [&](std::string_view key, int /*record*/) {
    if (count_ == most_keys_) {
      whole = false;
      return false;
    }
    keys_.append(key.substr(0, kStride));
    keys_.resize(++count_ * kStride, '\0');
    return true;
  });
  usable_ = status == keyed::kOk && whole && key_length_ <= kStride;
  if (!usable_) {
    std::string().swap(keys_);
    count_ = 0;
  }
}

std::string_view ChannelSource::KeySnapshot::KeyAt(size_t i) const {
  return std::string_view(keys_).substr(i * keyed::kKeyBufferLength, keyed::kKeyBufferLength);
}

std::optional<std::string_view> ChannelSource::KeySnapshot::FindNotBelow(GeneratorRun& run,
                                                                         std::string_view key) {
  if (!tried_) Read(run.engine);
  if (!usable_) {
    auto found = rptmake::FindNotBelow(run, channel_, std::string(key));
    if (!found) return std::nullopt;
    found_ = std::move(*found);
    return std::string_view(found_);
  }
  // As the engine takes a key: cut at 110 bytes and padded to the key
  // length with NULs. As NUL is the lowest byte, a stored key is below that
  // bound exactly when its first bytes, as many as the key given has (up to
  // the key length), are below the key's.
  const size_t n =
      std::min({key.size(), key_length_, static_cast<size_t>(keyed::kKeyBufferLength)});
  size_t low = 0, high = count_;
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (KeyAt(mid).substr(0, n) < key.substr(0, n))
      low = mid + 1;
    else
      high = mid;
  }
  if (low == count_) return std::nullopt;
  return KeyAt(low);
}

bool ChannelSource::FieldHasStatements(int field_number) {
  // Without a processing file (reported when it could not be opened) no
  // field has statements. The field's keys all begin with its prefix, and
  // the first key not below the prefix is the first of them when it has any
  // (a search key is padded with NULs).
  if (!run_.processing_open) return false;
  auto key = processing_.FindNotBelow(run_, FieldStatementPrefix(field_number));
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
