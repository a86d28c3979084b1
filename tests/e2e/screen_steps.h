#pragma once
// Key sequences that several end-to-end tests walk through, each from one
// prompt to the next with every prompt on the way asserted. Call them inside
// ASSERT_NO_FATAL_FAILURE, so that a step that fails ends the test.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {

// The statement editor of CODEBANK and RPTPROC: Right opens the current line
// for a statement, which is typed and entered; the editor takes keys again.
inline void EnterStatement(TmuxSession& s, const std::string& statement) {
  s.SendKeys({"Right"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter your DBASE/MORVAN DB statement")) << s.Dump();
  s.Type(statement);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(25, "ESC to quit   INSert a line   DELete a line")) << s.Dump();
}

// FORMPNT's screen-name screen: the name and description of a screen that
// does not exist yet, up to the question whether to create it.
inline void NameNewScreen(TmuxSession& s, const std::string& name, const std::string& description) {
  s.Type(name);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(25, "Screen does not exist")) << s.Dump();
  s.Type(description);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Proceed to create screen, yes or no (Y/N)")) << s.Dump();
}

// FORMPNT's screen-name screen: the name of an existing screen, up to the
// question what to do with it.
inline void NameScreen(TmuxSession& s, const std::string& name) {
  s.Type(name);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Amend, Delete, Print screen or Re-enter name")) << s.Dump();
}

// From that question: amend, keeping the description, into the painter.
inline void AmendScreen(TmuxSession& s) {
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Do you wish to change the Description/System Name?")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "ROW:   0 of 22")) << s.Dump();
}

// The painter: a label typed at the cursor and a field named one column
// after it; the painter then asks about the field.
inline void NameFieldAfterLabel(TmuxSession& s, const std::string& label,
                                const std::string& field) {
  s.Type(label);
  s.SendKeys({"Right", "C-f"});
  ASSERT_TRUE(s.WaitForRow(19, "Field:")) << s.Dump();
  s.Type(field);
  s.SendKeys({"Enter"});
}

// The painter: save under the screen's own name, back to the screen-name screen.
inline void SaveScreen(TmuxSession& s) {
  s.SendKeys({"C-e"});
  ASSERT_TRUE(s.WaitForRow(23, "COMMAND: Save to screen name:")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS")) << s.Dump();
}

// The painter: quit without saving, back to the screen-name screen.
inline void QuitScreen(TmuxSession& s) {
  s.SendKeys({"C-q"});
  ASSERT_TRUE(s.WaitForRow(24, "Please confirm 'Quit' request")) << s.Dump();
  s.Type("y");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS")) << s.Dump();
}

// FORMPNT's print question: the printer, with the stationery aligned.
inline void PrintOnPrinter(TmuxSession& s) {
  ASSERT_TRUE(s.WaitForRow(24, "Print on Printer or Screen or Return (P/S/R)")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Align stationery. Press 'return' to continue")) << s.Dump();
  s.SendKeys({"Enter"});
}

}  // namespace morvan::e2e
