#pragma once
// What the code generation asks of the report's files while it writes: field
// definition records of the .RD file, statement tests on the processing file
// and the program definition, report loop keys and the dictionary entries of
// temporary fields. The run's implementation reads the open channels; tests
// give their own.

#include <optional>
#include <string>

#include "designs/dictionary_records.h"
#include "designs/program_definition.h"
#include "designs/report_definition.h"

namespace morvan::rptmake {

class DefinitionSource {
 public:
  virtual ~DefinitionSource() = default;
  // The record at a number taken from the field position table. A number
  // below 1 is a run-time error (bad record number); one past the end of the
  // file gives an all-NUL record.
  virtual FieldDefinitionRecord ReadField(int record) = 0;
  // Whether the processing file holds statements (kind 1) for the field.
  virtual bool FieldHasStatements(int field_number) = 0;
  // Report loop n's key; none when absent.
  virtual std::optional<ReportLoop> ReadLoop(int loop) = 0;
  // Whether the program definition holds statements of a kind for loop n.
  virtual bool LoopHasStatements(int loop, int kind) = 0;
  // A temporary field's dictionary entry; none when the dictionary lacks it.
  virtual std::optional<DictionaryField> LookUpTemporary(const std::string& name) = 0;
};

}  // namespace morvan::rptmake
