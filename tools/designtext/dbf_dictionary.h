#pragma once
// The dictionary text of a system's field definitions made from the headers
// of DBF tables: one database file per table, named after the table's file.

#include <iosfwd>
#include <string>
#include <vector>

namespace morvan::designtext {

// args: [--description TEXT] SYSTEM FILE.DBF...; the text goes to out,
// skipped columns and problems to err; relative names are under dir.
// Returns the exit status.
int DbfDictionary(const std::vector<std::string>& args, const std::string& dir, std::ostream& out,
                  std::ostream& err);

}  // namespace morvan::designtext
