#pragma once
// CheckStatement: the syntax check of one dBase-language statement (a line,
// or a line joined with the continuation lines before it). Literals are
// masked first; the rest must balance its field delimiters and brackets, and
// every field named between two field delimiters must be a field of the
// current system, named with "(" exactly when it is an array (an array may
// stand alone in a statement that sums, with SUM( or the directive prefix +
// "S(").
//
// The library program and the report processing program share the check;
// the report program's variant (StatementContext::report) adds the
// current-field form (two delimiters in a row) and its own wording.

#include <functional>
#include <string>

namespace morvan {

struct Context;

// Who edits the statements and against which system.
struct StatementContext {
  std::string system_name;    // empty: no system is associated
  int system_channel = 2;     // keyed channel of the open system file
  bool report = false;        // report processing: current-field form, report wording
  std::string current_field;  // report processing: the current field's listed name
};

struct CheckResult {
  bool ok = true;
  std::string message;  // the error, for message line 25
};

// What a look-up in the system file found for a field name.
struct FieldFacts {
  bool found = false;
  char array_flag = '\0';  // 'Y' or 'N' as stored (byte 53 of the field key)
};
using FieldLookup = std::function<FieldFacts(const std::string& name)>;

// The characters the check needs from the configuration.
struct CheckCharacters {
  std::string field_delimiter;   // D: its first character; empty = no delimiter
  std::string directive_prefix;  // P
};

// The check itself, with the look-up supplied by the caller (called only for
// names of at most 10 characters, upper case). Changes nothing.
CheckResult CheckStatementText(const std::string& statement, const CheckCharacters& characters,
                               const StatementContext& context, const FieldLookup& lookup);

// The check against the system file open on context.system_channel, with
// the delimiter and prefix of the program's screen keys. A keyed-file fault
// during a look-up goes to ShowTrumError and does not return.
CheckResult CheckStatement(Context& ctx, const StatementContext& context,
                           const std::string& statement);

}  // namespace morvan
