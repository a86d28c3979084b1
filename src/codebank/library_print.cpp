#include "codebank/library_print.h"

#include "codebank/statement_file.h"
#include "statements/statement_print.h"
#include "codebank/trum_fault.h"

namespace morvan::codebank {

void PrintLibrary(Context& ctx, Library& library) {
  LibraryPrint print;
  print.system_name = library.system_name;
  print.system_description = library.system_description;
  print.check.system_name = library.system_name;
  print.check.system_channel = kSystemChannel;
  print.load_routine_list = [&] {
    LoadRoutineList(ctx, library);
    std::vector<LibraryRoutine> routines;
    for (const Routine& r : library.routines) routines.push_back({r.name, r.description});
    return routines;
  };
  print.load_statements = [&](const std::string& name) { return LoadStatements(ctx, name, ""); };
  print.close_files = [&] {
    TrumStatus(ctx, "CL", kLibraryChannel);
    TrumStatus(ctx, "CL", kSystemChannel);
  };
  PrintStatementLibrary(ctx, print);
}

}  // namespace morvan::codebank
