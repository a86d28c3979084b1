#pragma once
// The files of one report that report processing works with: the report
// definition file (.RD, read only), the layout file (.RL, which only has to
// exist) and the report processing file (.RV, a keyed file of statement
// keys), with the channels they use.

#include <string>
#include <vector>

#include "designs/report_definition.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::rptproc {

inline constexpr int kProcessChannel = 1;     // keyed: the report processing file
inline constexpr int kSystemChannel = 2;      // keyed: the system file of the report
inline constexpr int kDefinitionChannel = 4;  // file: the report definition file

// Report names are the names of .RL files: 1 to 10 characters that can only
// name a file in the data directory.
bool IsReportName(const std::string& name);

std::string LayoutFileName(const Context& ctx, const std::string& report);      // + ".RL"
std::string DefinitionFileName(const Context& ctx, const std::string& report);  // + ".RD"
std::string ProcessFileName(const Context& ctx, const std::string& report);     // + ".RV"

// The header (record 2) of the report's definition file. False when the file
// cannot be opened; a missing record reads as all NUL.
bool ReadReportHeader(Context& ctx, const std::string& report, ReportHeader& header);

// One field of the report as report processing lists it.
struct ReportField {
  std::string listed_name;  // NAME, or NAME(3) / NAME(I) for an array element
  std::string description;
  int identifier = 0;  // the field number its statements are kept under
};

// The listed name of a field definition: the name, for an array element
// followed by "(" + element number + ")" or, when the element number is 0,
// "(" + subscript name + ")".
std::string ListedName(const FieldDefinitionRecord& field);

// The fields of the report in slot order: every slot 1 to 100 whose layout
// line and definition record number are above 0 and whose record holds a
// field name. Empty when the definition file cannot be opened.
std::vector<ReportField> LoadFieldList(Context& ctx, const std::string& report);
// True when the report's definition file is there but was cut short
// (ReportDefinitionCutShort): some of its fields would be missing.
bool DefinitionCutShort(Context& ctx, const std::string& report);

}  // namespace morvan::rptproc
