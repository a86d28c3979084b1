#pragma once
// The definition source of a run: field records from the .RD file on its
// channel, statement tests on the processing file, loop keys from the
// program definition index and temporary fields from the system dictionary.
// A keyed-file error other than "key not found" goes to the generation error
// report and counts as "none".

#include <optional>
#include <string>
#include <string_view>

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
  // The keys of a small file of unique keys, read in one pass when the first
  // find is asked of its channel; the finds are then answered from them as
  // the file would answer them. A file with more keys than are worth
  // reading (each costs a small part of one find), with equal keys, or one
  // that cannot be read this way is asked find by find.
  class KeySnapshot {
   public:
    KeySnapshot(int channel, size_t most_keys) : channel_(channel), most_keys_(most_keys) {}
    // "SG" on the channel: the key found (110 bytes, valid until the next
    // find), none for "key not found" and for a failure (which is reported).
    std::optional<std::string_view> FindNotBelow(GeneratorRun& run, std::string_view key);

   private:
    void Read(keyed::Engine& engine);
    std::string_view KeyAt(size_t i) const;
    int channel_;
    size_t most_keys_;
    bool tried_ = false;
    bool usable_ = false;
    size_t key_length_ = 0;
    size_t count_ = 0;
    // The keys in key order, each padded with NULs to the 110 bytes a find
    // gives, one after another.
    std::string keys_;
    std::string found_;  // the key of the last find asked of the file
  };

  GeneratorRun& run_;
  // Up to 100 fields, 10 loops of three finds, some temporary fields.
  KeySnapshot processing_{kProcessingChannel, 1000};
  KeySnapshot program_{kProgramIndexChannel, 500};
  KeySnapshot dictionary_{kDictionaryChannel, 500};
};

// "SG" on a keyed channel: the key found, or none for "key not found" and
// for a failure (which is reported).
std::optional<std::string> FindNotBelow(GeneratorRun& run, int channel, const std::string& key);

}  // namespace morvan::rptmake
