/*
 * Runs engine operations through one shared argument set: each routine stores its inputs in the
 * state, CallEngine pads them and makes the call, and results are copied out of the state. Values
 * a routine does not set stay as the previous call left them.
 */
#include "keyed/trum3.h"

namespace morvan::keyed {

using enum EngineFunction;

namespace {

// Pads the arguments as TrumCall does, calls the engine and cuts key out.
void CallEngine(Trum3State& s, Engine& engine) {
  if (s.file_name.size() < kFileNameLength) s.file_name.resize(kFileNameLength, '\0');
  // The engine gets exactly one character; an empty flag goes in as "U".
  s.duplicate_flag = s.duplicate_flag.empty() ? std::string("U") : s.duplicate_flag.substr(0, 1);
  s.key_in.resize(kKeyBufferLength, '\0');  // cuts a longer key at 110
  s.key_out.assign(kKeyBufferLength, '\0');
  engine.TrumEngine(s.file_name, s.duplicate_flag, s.channel, s.key_length, s.function, s.key_in,
                    s.record_in, s.key_out, s.record_out, s.error);
  // Asked after the call, so an open is cut by the length of the file it has just opened. A length
  // of 0 leaves the buffer whole.
  const int length = engine.KeyLength(s.channel);
  if (length > 0) s.key_out.resize(static_cast<size_t>(length));
}

// The key is copied into the state before key_out is written, so a caller may pass the same string
// for both.
void FindCall(Trum3State& s, Engine& engine, EngineFunction function, int channel,
              const std::string& key, int record, std::string& key_out, int& record_out, int& err) {
  s.channel = channel;
  s.key_in = key;
  s.record_in = record;
  s.function = function;
  CallEngine(s, engine);
  key_out = s.key_out;
  record_out = s.record_out;
  err = s.error;
}

}  // namespace

void TrumOpen(Trum3State& s, Engine& engine, const std::string& file, int& channel, int& dups,
              int& key_length, int& err) {
  s.file_name = file;
  s.channel = channel;
  // Clears what an earlier call left behind; CallEngine then sends "U" and a key of NULs.
  s.duplicate_flag.clear();
  s.key_length = 0;
  s.key_in.clear();
  s.function = kOpen;
  CallEngine(s, engine);
  channel = s.channel;
  err = s.error;
  if (s.error != kOk) {
    dups = 0;
    key_length = 0;
    return;
  }
  // The flag is read back from the argument the engine was given: "U" in either case gives 0,
  // anything else 1.
  dups = s.duplicate_flag == "U" || s.duplicate_flag == "u" ? 0 : 1;
  key_length = s.key_length;
}

// The engine's error is not handed back but stays in s.error.
void TrumClose(Trum3State& s, Engine& engine, int channel) {
  s.channel = channel;
  s.function = kClose;
  CallEngine(s, engine);
}

void TrumFind(Trum3State& s, Engine& engine, int channel, const std::string& key, int record,
              std::string& key_out, int& record_out, int& err) {
  FindCall(s, engine, kFindNotBelow, channel, key, record, key_out, record_out, err);
}

// No key is passed: the engine gets NULs and record 0 and goes on from the position it holds for
// the channel, as after a TrumFind.
void TrumNext(Trum3State& s, Engine& engine, int channel, std::string& key_out, int& record_out,
              int& err) {
  FindCall(s, engine, kNext, channel, std::string(), 0, key_out, record_out, err);
}

void TrumPrev(Trum3State& s, Engine& engine, int channel, std::string& key_out, int& record_out,
              int& err) {
  FindCall(s, engine, kPrevious, channel, std::string(), 0, key_out, record_out, err);
}

void TrumFindAfter(Trum3State& s, Engine& engine, int channel, const std::string& key, int record,
                   std::string& key_out, int& record_out, int& err) {
  FindCall(s, engine, kFindAfter, channel, key, record, key_out, record_out, err);
}

// The channel is left as the last call set it, and the key length asked for afterwards is that
// channel's.
void TrumCloseAll(Trum3State& s, Engine& engine) {
  s.function = kCloseAll;
  CallEngine(s, engine);
}

void TrumFindBefore(Trum3State& s, Engine& engine, int channel, const std::string& key, int record,
                    std::string& key_out, int& record_out, int& err) {
  FindCall(s, engine, kFindBefore, channel, key, record, key_out, record_out, err);
}

}  // namespace morvan::keyed
