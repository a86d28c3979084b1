// The sample dictionary of the demo data: its keys are well formed and cover every
// record kind and field type that the lists and checks of the programs meet.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "keyed/engine.h"
#include "tests/support/demo_index.h"
#include "tests/support/test_machine.h"
#include "toolkit/dictionary.h"
#include "toolkit/pick_list.h"
#include "toolkit/testing/dictionary_test_index.h"
#include "toolkit/testing/pick_list_test_keys.h"

namespace morvan {
namespace {

using testing::DemoIndexKeys;

// Works out the suffix a definition should carry, independently of the one stored in it. For NU,
// width 4 without decimals gives '%', width 4 with decimals '!', width 6 '!' and width 8 '#'.
char DerivedSuffix(const FieldDefinition& f) {
  if (f.type == "DA") return '!';
  if (f.type != "NU") return '$';
  if (f.decimals == 0 && f.width < 5) return '%';
  return f.width < 7 ? '!' : '#';
}

// Collects what the keys contain in one pass and judges the coverage after it, since a kind may
// turn up anywhere in the index.
TEST(SampleDictionaryTest, CoversEveryRecordAndFieldKind) {
  const std::vector<std::string> keys = DemoIndexKeys("DEMO.SY");
  std::set<std::string> reserved;
  for (const std::string& word : DemoIndexKeys("RESERVED")) {
    EXPECT_LE(word.size(), kNameWidth) << word;
    reserved.insert(word);
  }
  EXPECT_TRUE(reserved.count("REPLACE") && reserved.count("SUBSTR"));

  // The set drops repeated keys, so equal sizes prove there were none. It also sorts them, which
  // makes its first element the key ReadSystemHeader would find.
  std::set<std::string> sorted(keys.begin(), keys.end());
  ASSERT_EQ(sorted.size(), keys.size()) << "duplicate keys";
  SystemHeader header;
  ASSERT_TRUE(DecodeSystemHeader(*sorted.begin(), header));
  EXPECT_EQ(header.description, "DEMONSTRATION PAYROLL");

  std::set<std::string> types, references, definitions;
  std::map<std::string, int> files_of_name;
  bool array = false, long_name = false, long_file = false;
  for (const std::string& key : keys) {
    FieldDefinition f;
    CrossReference r;
    // Each key is tried as a definition, then as a cross-reference; what is neither must begin
    // with the header letter.
    if (DecodeFieldDefinition(key, f)) {
      SCOPED_TRACE(f.name + " in " + f.file);
      EXPECT_EQ(key.size(), kFieldRecordLength);
      EXPECT_EQ(f.type_suffix, DerivedSuffix(f));
      // A date is displayed in 8 columns whatever its stored width.
      EXPECT_EQ(f.display_width, f.type == "DA" ? 8 : f.width);
      EXPECT_FALSE(reserved.count(f.name));
      EXPECT_TRUE(f.right_justify == 'Y' || f.right_justify == 'N');
      EXPECT_TRUE(f.array == 'Y' || f.array == 'N');
      types.insert(f.type);
      definitions.insert(f.file + "/" + f.name);
      ++files_of_name[f.name];
      // The flags gather over all keys, so one suitable field is enough for each.
      array |= f.array == 'Y' && f.max_elements > 1 && f.name.size() < 10;
      long_name |= f.name.size() == 10;
      long_file |= f.file.size() == 10;
    } else if (DecodeCrossReference(key, r)) {
      references.insert(r.file + "/" + r.name);
    } else {
      EXPECT_EQ(key[0], kHeaderRecord);
    }
  }
  EXPECT_EQ(types, (std::set<std::string>{"AN", "NA", "AO", "NU", "DA", "CA", "MO", "LG"}));
  // Both sets are spelled file/name, so equality means that no definition lacks its
  // cross-reference and no cross-reference lacks its definition.
  EXPECT_EQ(references, definitions);
  EXPECT_TRUE(array);
  EXPECT_TRUE(long_name);
  EXPECT_TRUE(long_file);
  EXPECT_GE(files_of_name["DEPTCODE"], 2);
  EXPECT_GE(definitions.size(), 25u);  // more than a page of every field list
  EXPECT_TRUE(definitions.count(std::string(kTemporaryFieldFile) + "/TOTALPAY"));
}

// Takes the default system from FD01 and then picks, opens and reads the index of that name, so
// the two parts of the demo data must agree.
TEST(SampleDictionaryTest, TheDemoConfigurationOpensOnIt) {
  std::ifstream fd01(testing::SourceDir() + "/demo/FD01", std::ios::binary);
  std::string prefix, system;
  std::getline(fd01, prefix);
  std::getline(fd01, system);
  // The file is read in binary mode, where getline leaves the carriage return of a CR LF line
  // ending on the text.
  if (!system.empty() && system.back() == '\r') system.pop_back();
  EXPECT_EQ(system, "DEMO");

  testing::TestMachine m;
  m.Write("DATA/.keep", "");
  pick_list::SetListKeys(m.ctx.keys);
  ASSERT_EQ(testing::MakeIndex(m.ctx.engine, "DATA\\DEMO.SY", DemoIndexKeys("DEMO.SY")), 0);
  // The key is queued before PickSystem runs, and Return takes the entry the list stands on.
  m.console.Key("\r");
  std::string selection;
  PickSystem(m.ctx, 7, 35, 23, 73, "DATA\\", "*.SY", selection, 1);
  EXPECT_EQ(selection, "DEMO");

  int length = 0;
  char flag = 0;
  // Channel 2 stays open for the header, the field search and the pick list that follow.
  ASSERT_EQ(m.ctx.engine.Open(2, "DATA\\DEMO.SY", length, flag), 0);
  SystemHeader header;
  EXPECT_EQ(ReadSystemHeader(m.ctx, 2, header), kDictionaryFound);
  FieldDefinition f;
  // ACCOUNTS has no DEPTCODE, and DEPT sorts after ACCOUNTS, so the forward search stops at the
  // definition in DEPT.
  EXPECT_EQ(FindField(m.ctx, 2, "DEPTCODE", "ACCOUNTS", f), FieldMatch::kOtherFile);
  EXPECT_EQ(f.file, "DEPT");
  std::string field, database;
  // Pages down twice before choosing. Which field that reaches depends on the sample data, so only
  // a non-empty choice is required.
  m.console.Ext(pick_list::kPgDn).Ext(pick_list::kPgDn).Key("\r");
  PickField(m.ctx, 2, 25, 17, 79, field, database, 2);
  EXPECT_FALSE(field.empty());
  EXPECT_FALSE(database.empty());
}

}  // namespace
}  // namespace morvan
