#pragma once
// A fake machine started up as FORMPNT with the default configuration, a
// small dictionary for system DEMO and a reserved-word index, for the tests
// of the screen-name screen, the editor and the field dialog. Header-only;
// used by the *_test.cpp files of this directory only.

#include <gtest/gtest.h>

#include <string>

#include "formpnt/formpnt_program.h"
#include "formpnt/formpnt_state.h"
#include "formpnt/testing/formpnt_test_machine.h"
#include "platform/control_flow.h"
#include "shell/start_up.h"

namespace morvan::formpnt::testing {

inline constexpr const char* kCtrlC = "\x03";
inline constexpr const char* kCtrlE = "\x05";
inline constexpr const char* kCtrlF = "\x06";
inline constexpr const char* kCtrlQ = "\x11";
inline constexpr const char* kCtrlS = "\x13";
inline constexpr const char* kCtrlT = "\x14";
inline constexpr const char* kEsc = "\x1b";
inline constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kAltH = 35, kF3 = 61,
                     kF2key = 60, kIns = 82, kDel = 83;
inline std::string Ext(int scan) {
  return platform::ExtKey(scan);
}
inline constexpr char kStart = '\xB2', kFill = '\xB0', kPoint = '\xF9';

inline std::vector<FieldDefinition> DemoFields() {
  FieldDefinition amount = DictField("AMOUNT", "ORDERS", "NU", 6, 2);
  FieldDefinition hired = DictField("HIRED", "EMPLOYEE", "DA", 10);
  FieldDefinition name = DictField("NAME", "EMPLOYEE", "AN", 8);
  FieldDefinition notes = DictField("NOTES", "EMPLOYEE", "MO", 10);
  FieldDefinition totals = DictField("TOTALS", "ORDERS", "NU", 5);
  totals.array = 'Y';
  totals.max_elements = 400;
  FieldDefinition wide = DictField("WIDE", "ORDERS", "AN", 8);
  FieldDefinition shortfld = DictField("SHORT", "ORDERS", "AN", 3);
  return {amount, hired, name, notes, totals, wide, shortfld};
}

struct PainterMachine : FormpntMachine {
  PainterMachine() {
    InstallDemoConfig();
    StartUp(ctx(), Spec());
    MakeSystem(ctx(), "DEMO", "Demonstration system", DemoFields());
    MakeReservedWords(ctx(), {"DATE", "STORE"});
  }
  // Keys as the console takes them.
  PainterMachine& Keys(const std::string& keys) {
    console.Keys(keys);
    return *this;
  }
  PainterMachine& Ext(int scan) {
    console.Ext(scan);
    return *this;
  }
  // Runs fn until it returns or the keys run out.
  template <typename Fn>
  void Run(Fn fn) {
    try {
      fn();
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string Row(int r) const { return console.Row(r); }
};

}  // namespace morvan::formpnt::testing
