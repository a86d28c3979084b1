#pragma once
// The definition source of a run: field records from the .RD file on its
// channel, statement tests on the processing file, loop keys from the
// program definition index and temporary fields from the system dictionary.
// A keyed-file error other than "key not found" goes to the generation error
// report and counts as "none".

#include <optional>
#include <set>
#include <string>

#include "rptmake/definition_source.h"
#include "rptmake/generator_run.h"

namespace morvan::rptmake {

class ChannelSource : public DefinitionSource {
 public:
  explicit ChannelSource(GeneratorRun& run) : run_(run) {}

  FieldDefinitionRecord ReadField(int record) override;
  bool FieldHasStatements(int field_number) override;
  std::optional<ReportLoop> ReadLoop(int loop) override;
  bool LoopHasStatements(int loop, int kind) override;
  std::optional<DictionaryField> LookUpTemporary(const std::string& name) override;

 private:
  // The fields that have statements, read in one pass over a processing
  // file of up to a page of keys; none for a larger file (or a failed
  // read), whose fields are then looked up one by one.
  void ReadStatementFields();

  GeneratorRun& run_;
  bool statement_fields_read_ = false;
  std::optional<std::set<std::string>> statement_fields_;  // key prefixes
};

// "SG" on a keyed channel: the key found, or none for "key not found" and
// for a failure (which is reported).
std::optional<std::string> FindNotBelow(GeneratorRun& run, int channel, const std::string& key);

}  // namespace morvan::rptmake
