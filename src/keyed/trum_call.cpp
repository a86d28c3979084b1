#include "keyed/trum_call.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace morvan::keyed {

using enum EngineFunction;

namespace {

// Pads to width with NUL bytes; a longer text is kept whole.
std::string PadName(const std::string& text, size_t width) {
  std::string out = text;
  if (out.size() < width) out.resize(width, '\0');
  return out;
}

// Exactly width bytes: cut or padded with NUL bytes.
std::string FixedKey(const std::string& key) {
  std::string out = key.substr(0, std::min<size_t>(key.size(), kKeyBufferLength));
  out.resize(kKeyBufferLength, '\0');
  return out;
}

bool ReturnsKey(EngineFunction function) {
  return (function >= kFindExact && function <= kFindLast) || function == kFindAfter;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, TrumStatus status) {
  return out << static_cast<int>(status);
}

const char* OperationCode(TrumOperation operation) {
  switch (operation) {
    case TrumOperation::kCreate:
      return "OC";
    case TrumOperation::kOpen:
      return "OO";
    case TrumOperation::kClose:
      return "CL";
    case TrumOperation::kFindKey:
      return "SK";
    case TrumOperation::kFindNotBelow:
      return "SG";
    case TrumOperation::kNext:
      return "SN";
    case TrumOperation::kPrevious:
      return "SP";
    case TrumOperation::kFindFirst:
      return "SF";
    case TrumOperation::kFindLast:
      return "SL";
    case TrumOperation::kAddKey:
      return "SA";
    case TrumOperation::kDeleteKey:
      return "SD";
    case TrumOperation::kFindAfter:
      return "FN";
  }
  return "";
}

std::optional<EngineFunction> TrumFunctionOf(const std::string& operation) {
  if (operation == "OC") return kCreate;
  if (operation == "OO") return kOpen;
  if (operation == "CL") return kClose;
  // The codes stand in pairs; a match across a pair boundary is no code.
  static const char kCodes[] = "SKSGSNSPSFSLSASDFN";
  for (int i = 0; kCodes[i] != '\0'; i += 2) {
    if (operation.size() == 2 && operation[0] == kCodes[i] && operation[1] == kCodes[i + 1])
      return static_cast<EngineFunction>(i / 2 + static_cast<int>(kFindExact));
  }
  return std::nullopt;
}

void TrumCall(TrumRequest& request, Engine& engine) {
  const std::optional<EngineFunction> code = TrumFunctionOf(request.operation);
  if (!code) {
    request.engine_error = kUnknownFunction;
    request.status = TrumStatus::kFailed;
    return;
  }
  const EngineFunction function = *code;
  std::string file_name;
  std::string flag;
  int key_length = 0;
  if (function == kCreate || function == kOpen) file_name = request.file_name;
  if (function == kCreate) {
    key_length = request.key_length;
    flag = request.duplicate_flag;
  }
  file_name = PadName(file_name, kFileNameLength);
  flag = flag.empty() ? std::string("U") : flag.substr(0, 1);
  const std::string key_in = FixedKey(request.key);
  std::string key_out(kKeyBufferLength, '\0');
  int record_out = 0;
  int error = 0;
  engine.TrumEngine(file_name, flag, request.channel, key_length, function, key_in, request.record,
                    key_out, record_out, error);
  request.engine_error = error;
  if (error == kKeyNotFound) {
    request.status = TrumStatus::kNotFound;
    return;
  }
  if (error != kOk) {
    request.status = TrumStatus::kFailed;
    return;
  }
  request.status = TrumStatus::kDone;
  if (function == kCreate || function == kOpen) {
    request.remembered_key_length = engine.KeyLength(request.channel);
    request.remembered_duplicate_flag.assign(1, engine.DuplicateFlag(request.channel));
  }
  if (ReturnsKey(function)) {
    const int length = engine.KeyLength(request.channel);
    if (engine.DuplicateFlag(request.channel) == 'D' && length >= 2)
      key_out.resize(static_cast<size_t>(length - 2));
    request.key = std::move(key_out);
    request.record_found = record_out;
  }
}

TrumStatus TrumCall(TrumRequest& request, Engine& engine, TrumOperation operation, int channel,
                    const std::string& key) {
  request.operation = OperationCode(operation);
  request.channel = channel;
  request.key = key;
  request.record = 1;
  TrumCall(request, engine);
  return request.status;
}

}  // namespace morvan::keyed
