#pragma once
// Test fixtures of the statement library tests: a fake machine with the
// default configuration started as CODEBANK, library files, and the
// statement layer's system file.
// Header-only; used by the *_test.cpp files of this directory only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codebank/codebank_program.h"
#include "platform/control_flow.h"
#include "shell/start_up.h"
#include "statements/testing/statements_machine.h"
#include "tests/support/test_machine.h"

namespace morvan::codebank::testing {

using morvan::testing::DemoFields;
using morvan::testing::Field;
using morvan::testing::MakeSystemFile;

// A machine with the default configuration, started up as CODEBANK.
struct CodebankMachine {
  CodebankMachine() {
    m.InstallDemoConfig();
    StartUp(m.ctx, Spec());
  }
  Context& ctx() { return m.ctx; }
  platform::FakeConsole& console() { return m.console; }
  // Runs the first screen until the key script is used up or the program
  // ends (the menu's End Session).
  void RunUntilKeysRunOut() {
    try {
      Spec().first_screen(m.ctx);
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::ProgramEnded&) {
    }
  }
  morvan::testing::TestMachine m;
};

// The keys of a library file, read through a channel of its own.
inline std::vector<std::string> LibraryKeys(Context& ctx, const std::string& system) {
  const int channel = 31;
  std::vector<std::string> keys;
  int key_length = 0;
  char flag = 0;
  if (ctx.engine.Open(channel, ctx.DataFile(system + ".SLB"), key_length, flag) != 0) return keys;
  std::string key;
  int record = 0;
  for (int error = ctx.engine.Find(channel, keyed::EngineFunction::kFindNotBelow, "", key, record);
       error == 0; error = ctx.engine.Find(channel, keyed::EngineFunction::kNext, "", key, record))
    keys.push_back(key);
  ctx.engine.Close(channel);
  return keys;
}

// Writes a library file holding exactly these keys.
inline void MakeLibraryFile(Context& ctx, const std::string& system,
                            const std::vector<std::string>& keys) {
  const int channel = 31;
  ASSERT_EQ(ctx.engine.Create(channel, ctx.DataFile(system + ".SLB"), 110, "U"), 0);
  for (const std::string& key : keys) ASSERT_EQ(ctx.engine.Add(channel, key, 1), 0);
  ctx.engine.Close(channel);
}

}  // namespace morvan::codebank::testing
