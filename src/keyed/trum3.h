#pragma once
// TRUM3: one routine per engine operation, working on the module's own set
// of the ten engine arguments (Trum3State, one per program). Used by the
// pick lists and for closing every index before a program ends. "err"
// receives the engine error code unchanged.
//
// Key out is cut to the key length of the file open on the channel, as the
// engine knows it (for a "D" file the suffix bytes stay); when the channel
// holds no file it stays the whole 110-byte buffer.

#include <string>

#include "keyed/engine.h"

namespace morvan::keyed {

struct Trum3State {
  std::string file_name;
  std::string duplicate_flag;
  int channel = 0;
  int key_length = 0;
  EngineFunction function = EngineFunction::kOpen;
  std::string key_in;
  int record_in = 0;
  std::string key_out;
  int record_out = 0;
  int error = 0;
};

// Function 2. dups receives 0 for a unique-key file, 1 for one with
// duplicates; key_length the file's key length (0 and 0 on failure).
void TrumOpen(Trum3State& s, Engine& engine, const std::string& file, int& channel, int& dups,
              int& key_length, int& err);
void TrumClose(Trum3State& s, Engine& engine, int channel);  // function 3
void TrumFind(Trum3State& s, Engine& engine, int channel, const std::string& key, int record,
              std::string& key_out, int& record_out, int& err);  // 5: first key not below
void TrumNext(Trum3State& s, Engine& engine, int channel, std::string& key_out, int& record_out,
              int& err);  // 6
void TrumPrev(Trum3State& s, Engine& engine, int channel, std::string& key_out, int& record_out,
              int& err);  // 7
void TrumFindAfter(Trum3State& s, Engine& engine, int channel, const std::string& key, int record,
                   std::string& key_out, int& record_out, int& err);  // 12
void TrumCloseAll(Trum3State& s, Engine& engine);                     // 13
void TrumFindBefore(Trum3State& s, Engine& engine, int channel, const std::string& key, int record,
                    std::string& key_out, int& record_out, int& err);  // 14

}  // namespace morvan::keyed
