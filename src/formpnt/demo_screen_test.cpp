// The sample screen of demo/: written in the painter's own format, its
// fields consistent with their placeholders and their field records.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "designs/screen_file.h"
#include "formpnt/files/field_file.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/formpnt_channels.h"
#include "formpnt/painter/placeholder.h"
#include "formpnt/testing/formpnt_test_machine.h"
#include "tests/support/temp_dir.h"

namespace morvan::formpnt {
namespace {

TEST(DemoScreenTest, TheSampleScreenIsConsistent) {
  testing::FormpntMachine f;
  const std::string source = morvan::testing::DemoDataDir() + "/DATA/";
  // Both files are copied byte for byte into the test machine, so the loaders work on the copies.
  // An empty result, as from a file that failed to open, stops the test here.
  for (const char* name : {"EMPLOYEE.SD", "EMPLOYEE.FD"}) {
    std::ifstream in(source + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    ASSERT_FALSE(s.str().empty()) << name;
    f.Write(name, s.str());
  }
  // The expected placeholders further down are built from these characters, so they have to be the
  // ones the sample screen was painted with.
  f.ctx().screen_keys.Set(ScreenKey::kFieldStart, "\xB2");
  f.ctx().screen_keys.Set(ScreenKey::kFieldFill, "\xB0");
  f.ctx().screen_keys.Set(ScreenKey::kDecimalPoint, "\xF9");

  ScreenDefinition def;
  LoadScreenFile(f.ctx(), "DATA\\EMPLOYEE.SD", def);
  // Formatting the loaded definition must give back the same file, which shows that loading loses
  // nothing.
  EXPECT_EQ(FormatScreenFile(def), f.Read("EMPLOYEE.SD"));
  EXPECT_EQ(def.system_name, "DEMO");
  EXPECT_EQ(def.field_count, 12);
  EXPECT_EQ(def.box_count, 2);
  EXPECT_EQ(def.area_count, 1);

  FieldFile file(f.ctx(), kFieldFileChannel);
  file.Open("DATA\\EMPLOYEE.FD", false);
  EXPECT_EQ(file.ReadHeader(), (FieldFileHeader{-1, 13, 12, 105}));
  std::set<std::string> types;
  for (int s = 1; s <= def.field_count; ++s) {
    const FieldSlot& slot = def.slots[static_cast<size_t>(s)];
    // The slot points to its record, and the record must point back through a sequence and field
    // number equal to the slot number.
    const FieldRecord r = file.Read(slot.record);
    EXPECT_EQ(r.status, 1) << s;
    EXPECT_EQ(r.sequence, s) << r.name;
    EXPECT_EQ(r.type, slot.type) << r.name;
    EXPECT_EQ(r.display_width, slot.display_width) << r.name;
    EXPECT_EQ(r.field_number, s) << r.name;
    // Only NU fields pass their decimals on; for other types the value is replaced by 0, since the
    // same member holds a memo's depth in rows.
    const std::string placeholder =
        FieldPlaceholder(f.ctx().screen_keys, slot.type, slot.display_width,
                         slot.type == "NU" ? slot.decimals_or_rows : 0);
    EXPECT_EQ(def.lines[static_cast<size_t>(slot.row)].substr(static_cast<size_t>(slot.column - 1),
                                                              placeholder.size()),
              placeholder)
        << r.name;
    types.insert(slot.type);
  }
  EXPECT_EQ(types.size(), 8u);  // every type
}

}  // namespace
}  // namespace morvan::formpnt
