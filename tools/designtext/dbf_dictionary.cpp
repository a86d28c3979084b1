/*
 * Turns the column headers of DBF tables into the text form of a system dictionary, ready for
 * import. DbfDictionary sorts out the arguments, checks the system's name and description, then
 * opens the tables in turn with shapelib and writes a field line for each column it can express. A
 * column that does not fit is reported and skipped, while a table that cannot be used makes the
 * whole run fail. The text is gathered in memory and reaches out only if every table was usable.
 */
#include "tools/designtext/dbf_dictionary.h"

#include <shapefil.h>

#include <cctype>
#include <ostream>
#include <set>

#include "tools/designtext/designtext_tool.h"
#include "tools/designtext/item_checks.h"
#include "tools/designtext/text_form.h"

namespace morvan::designtext {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The table's database file name: the file's name without directory and
// extension, in upper case.
std::string TableName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.rfind('.');
  // A leading dot is not taken for an extension, so the name never becomes empty that way:
  // "in/cust.dbf" gives CUST, but ".dbf" gives .DBF.
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return Upper(base);
}

struct Column {
  std::string type;
  int width = 0;
  int decimals = 0;
};

// The dictionary type of a DBF column; false for a type the dictionary has no
// code for.
bool MapColumn(char native, int width, int decimals, Column& column) {
  // Dates and logicals get fixed widths of 8 and 1 whatever the header says. Only numeric columns
  // keep their decimals.
  switch (native) {
    case 'C':
      column = {"AN", width, 0};
      return true;
    case 'N':
    case 'F':
      column = {"NU", width, decimals};
      return true;
    case 'D':
      column = {"DA", 8, 0};
      return true;
    case 'L':
      column = {"LG", 1, 0};
      return true;
    case 'M':
      column = {"MO", width, 0};
      return true;
    default:
      return false;
  }
}

}  // namespace

int DbfDictionary(const std::vector<std::string>& args, const std::string& dir, std::ostream& out,
                  std::ostream& err) {
  std::vector<std::string> rest;
  std::string description;
  // Tells a description given as empty, which is kept, from none at all, which falls back to the
  // system name.
  bool described = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--description" && i + 1 < args.size()) {
      description = args[++i];
      described = true;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.size() < 2) {
    err << "designtext: dbf needs a system name and at least one DBF file\n";
    return kExitUsage;
  }
  // Folded before the check, so a system name typed in lower case is accepted.
  const std::string system = Upper(rest[0]);
  if (auto p = NameProblem("system name", system, 8); !p.empty()) {
    err << "designtext: " << p << "\n";
    return kExitUsage;
  }
  if (!described) description = system;
  if (description.size() > 25) {
    err << "designtext: the system description is longer than 25 characters\n";
    return kExitUsage;
  }

  TextOut text;
  text.Comment("The dictionary of " + system + " made from DBF tables; review it, then import it.");
  text.Header(system + ".SY", "dictionary");
  text.Line("system", {Quoted(description)});
  // Counts tables, not columns: a skipped column leaves the exit status alone.
  int failed = 0;
  for (size_t t = 1; t < rest.size(); ++t) {
    const std::string& path = rest[t];
    const std::string table = TableName(path);
    if (auto p = NameProblem("table name", table, 10); !p.empty()) {
      err << "designtext: " << path << ": " << p << "\n";
      ++failed;
      continue;
    }
    DBFHandle dbf = DBFOpen(UnderDir(dir, path).c_str(), "rb");
    if (!dbf) {
      err << "designtext: " << path << ": not a readable DBF table\n";
      ++failed;
      continue;
    }
    text.Comment(table + " from " + path);
    // Starts afresh for each table, since a field name has to be unique only within its own table.
    std::set<std::string> names;
    const int count = DBFGetFieldCount(dbf);
    for (int i = 0; i < count; ++i) {
      // One byte more than the longest name the library reads, for the closing null.
      char raw_name[XBASE_FLDNAME_LEN_READ + 1] = {};
      int width = 0, decimals = 0;
      DBFGetFieldInfo(dbf, i, raw_name, &width, &decimals);
      const char native = DBFGetNativeFieldType(dbf, i);
      const std::string name = Upper(raw_name);
      const std::string where = path + ": column " + std::to_string(i + 1) + " " + name + ": ";
      Column column;
      if (!MapColumn(native, width, decimals, column)) {
        err << "designtext: " << where << "type " << native << " has no dictionary type; skipped\n";
        continue;
      }
      if (auto p = NameProblem("field name", name, 10); !p.empty()) {
        err << "designtext: " << where << p << "; skipped\n";
        continue;
      }
      // Tested on the mapped width, so a date or logical column always passes here.
      if (column.width < 1 || column.width > 255) {
        err << "designtext: " << where << "width " << column.width
            << " is out of range 1-255; skipped\n";
        continue;
      }
      // Comes after the other checks, so a skipped column does not use up its name. Of two usable
      // columns with the same name the first is kept.
      if (!names.insert(name).second) {
        err << "designtext: " << where << "the table has two columns of this name; skipped\n";
        continue;
      }
      std::vector<std::string> parts{name, table, Quoted(""), Named("type", column.type),
                                     Named("width", column.width)};
      // Decimals are written only when there are some, so a whole number column has just its type
      // and width.
      if (column.decimals) parts.push_back(Named("decimals", column.decimals));
      text.Line("field", parts);
    }
    DBFClose(dbf);
  }
  // The other tables were still read, so that one run reports the problems of all of them.
  if (failed) return kExitFailed;
  out << text.Text();
  return kExitOk;
}

}  // namespace morvan::designtext
