#pragma once
// The print run of the statement library (answer P to the proceed question).

#include <functional>
#include <string>
#include <vector>

#include "codebank/library.h"
#include "statements/statement_check.h"
#include "statements/statement_lines.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::codebank {

// Prints the library open on channel 1 (with the system file on channel 2)
// on the printer or the screen. When it returns, the caller closes both
// files and draws the system selection screen again.
void PrintLibrary(Context& ctx, Library& library);

// The statement library's print run, as its proceed question's P answer
// starts it with the system and library files open.
struct LibraryRoutine {
  std::string name;  // empty: an empty position
  std::string description;
};
struct LibraryPrint {
  std::string system_name;
  std::string system_description;
  // The system the statements are checked against (the open system file).
  StatementContext check;
  // The routine list loaded again from the library file (positions 1-300).
  std::function<std::vector<LibraryRoutine>()> load_routine_list;
  // A routine's statement lines (no old name).
  std::function<StatementLines(const std::string& name)> load_statements;
  // Closes the system and library files.
  std::function<void()> close_files;
};

// The device question, then every routine with its lines, each line checked
// by itself and followed by its error, and "***End of Library" (on the
// screen "End of print. Press 'return' to continue" follows). The files are
// closed in every case, also when the user returns at the device question;
// the caller then draws the system selection screen again.
void PrintStatementLibrary(Context& ctx, const LibraryPrint& library);

}  // namespace morvan::codebank
