#pragma once
// Test fixtures of the screen painter tests: a fake machine whose data
// directory is DATA\, with a helper to make a system dictionary. Header-only;
// used by the *_test.cpp files of this directory only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_machine.h"
#include "toolkit/dictionary_records.h"

namespace morvan::formpnt::testing {

struct FormpntMachine {
  FormpntMachine() {
    m.Write("DATA/.keep", "");
    m.ctx.config.data_prefix = "DATA\\";
    m.ctx.config.foreground = 7;
    m.ctx.config.background = 1;
  }
  Context& ctx() { return m.ctx; }
  std::string Read(const std::string& data_file) const { return m.Read("DATA/" + data_file); }
  void Write(const std::string& data_file, const std::string& bytes) const {
    m.Write("DATA/" + data_file, bytes);
  }
  bool Exists(const std::string& data_file) const { return m.dir.Exists("DATA/" + data_file); }
  morvan::testing::TestMachine m;
};

// A dictionary field.
inline FieldDefinition DictField(const std::string& name, const std::string& file,
                                 const std::string& type, int width, int decimals = 0) {
  FieldDefinition f;
  f.name = name;
  f.file = file;
  f.description = name + " description";
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  f.display_width = type == "DA" ? 8 : width;
  f.type_suffix = '$';
  return f;
}

// Writes data directory + system + ".SY" with a header and the fields.
inline void MakeSystem(Context& ctx, const std::string& system, const std::string& description,
                       const std::vector<FieldDefinition>& fields) {
  const int channel = 200;
  ASSERT_EQ(ctx.engine.Create(channel, ctx.DataFile(system + ".SY"), 110, "U"), 0);
  ASSERT_EQ(ctx.engine.Add(channel, EncodeSystemHeader({description}), 1), 0);
  for (const FieldDefinition& f : fields) {
    ASSERT_EQ(ctx.engine.Add(channel, EncodeFieldDefinition(f), 1), 0);
    ASSERT_EQ(ctx.engine.Add(channel, EncodeCrossReference({f.file, f.name}), 1), 0);
  }
  ctx.engine.Close(channel);
}

// Writes the reserved-word index RESERVED in the data directory.
inline void MakeReservedWords(Context& ctx, const std::vector<std::string>& words) {
  const int channel = 201;
  ASSERT_EQ(ctx.engine.Create(channel, ctx.DataFile("RESERVED"), 110, "U"), 0);
  for (const std::string& w : words) ASSERT_EQ(ctx.engine.Add(channel, ReservedWordKey(w), 1), 0);
  ctx.engine.Close(channel);
}

}  // namespace morvan::formpnt::testing
