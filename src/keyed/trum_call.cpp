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

// The status of an engine error code.
TrumStatus StatusOf(int error) {
  if (error == kOk) return TrumStatus::kDone;
  return error == kKeyNotFound ? TrumStatus::kNotFound : TrumStatus::kFailed;
}

// The finds, the calls a program makes most (a run of next calls through a
// list): the key found is written into the request's own key, so that a call
// answered from memory allocates nothing.
void Find(TrumRequest& request, Engine& engine, EngineFunction function) {
  int record = 0;
  // The key goes in as it stands: the engine cuts it at 110 bytes and pads
  // it to the key length, as it does with a fixed 110-byte buffer.
  const int error = engine.Find(request.channel, function, request.key, request.key, record);
  request.engine_error = error;
  request.status = StatusOf(error);
  if (error != kOk) return;
  // A "D" file's key comes back without its suffix, any other as the whole
  // 110-byte buffer.
  const int length = engine.KeyLength(request.channel);
  if (engine.DuplicateFlag(request.channel) == 'D' && length >= 2)
    request.key.resize(static_cast<size_t>(length - 2));
  else
    request.key.resize(kKeyBufferLength, '\0');
  request.record_found = record;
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
  if (operation.size() != 2) return std::nullopt;
  const char second = operation[1];
  switch (operation[0]) {
    case 'O':
      if (second == 'C') return kCreate;
      if (second == 'O') return kOpen;
      break;
    case 'C':
      if (second == 'L') return kClose;
      break;
    case 'S':
      switch (second) {
        case 'K':
          return kFindExact;
        case 'G':
          return kFindNotBelow;
        case 'N':
          return kNext;
        case 'P':
          return kPrevious;
        case 'F':
          return kFindFirst;
        case 'L':
          return kFindLast;
        case 'A':
          return kAdd;
        case 'D':
          return kDelete;
        default:
          break;
      }
      break;
    case 'F':
      if (second == 'N') return kFindAfter;
      break;
    default:
      break;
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
  if (ReturnsKey(function)) {
    Find(request, engine, function);
    return;
  }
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
