/*
 * Checks how a report's definition file becomes a list of fields, and which report names are
 * accepted. The tests write files into the data directory of their own Machine, by WriteReport,
 * byte by byte or as copies of the demo report, and read them back through LoadFieldList and
 * ReadReportHeader.
 */
#include "rptproc/report_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rptproc/testing/rptproc_test_fixture.h"

namespace morvan::rptproc {
namespace {

using testing::Field;
using testing::Header;
using testing::Machine;
using testing::WriteReport;

// The slots are 1, 5 and 40 while the records are written in the order 40, 1, 5, so the expected
// order can come only from the slots. Identifier 256 does not fit in one byte and shows that the
// high byte is kept.
TEST(LoadFieldList, ListsUsedSlotsInSlotOrderWithArrayElements) {
  Machine m;
  FieldDefinitionRecord hours = Field("HOURS", "HOURS IN MONTH", 7);
  hours.array_flag = 'Y';
  hours.element = 3;
  FieldDefinitionRecord rate = Field("RATE", "RATE BY INDEX", 9);
  rate.array_flag = 'Y';
  rate.element = 0;
  rate.subscript_name = "I";
  // Records in the file in another order than the slots.
  WriteReport(m, "PAY", Header("PAY LIST", "DEMO", "DEMO SYSTEM"),
              {{40, rate}, {1, Field("NAME", "EMPLOYEE NAME", 256)}, {5, hours}});
  std::vector<ReportField> fields = LoadFieldList(m.ctx, "PAY");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].listed_name, "NAME");
  EXPECT_EQ(fields[0].description, "EMPLOYEE NAME");
  EXPECT_EQ(fields[0].identifier, 256);
  EXPECT_EQ(fields[1].listed_name, "HOURS(3)");
  EXPECT_EQ(fields[1].identifier, 7);
  EXPECT_EQ(fields[2].listed_name, "RATE(I)");
  EXPECT_FALSE(m.ctx.channels.IsOpen(kDefinitionChannel));
}

// Slots 1, 2 and 5 all name the one real record, so taking an unused or negative line for a field
// would list ONLY more than once.
TEST(LoadFieldList, SkipsUnusedSlotsMissingRecordsAndRecordsPastTheEnd) {
  Machine m;
  FieldPositionTable table;
  table.line[0] = 1;  // slot 1: record 15, present
  table.record[0] = 15;
  table.line[1] = 0;  // slot 2: unused, though it names a record
  table.record[1] = 15;
  table.line[2] = 2;  // slot 3: no definition record
  table.record[2] = 0;
  table.line[3] = 3;  // slot 4: a record past the end of the file
  table.record[3] = 99;
  table.line[4] = -1;  // slot 5: a negative line
  table.record[4] = 15;
  // The file is put together by hand: a blank record 1, the header as record 2, then the table,
  // which leaves the definition as record 15.
  std::string bytes(kReportRecordLength, '\0');
  bytes += EncodeReportHeader(Header("D", "", ""));
  for (const std::string& r : EncodeFieldPositionTable(table)) bytes += r;
  bytes += EncodeReportFieldDefinition(Field("ONLY", "THE ONE", 1));
  m.dir.Write("DATA/ODD.RD", bytes);
  std::vector<ReportField> fields = LoadFieldList(m.ctx, "ODD");
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].listed_name, "ONLY");
}

TEST(LoadFieldList, AMissingDefinitionFileGivesNoFieldsAndIsNotCreated) {
  Machine m;
  EXPECT_TRUE(LoadFieldList(m.ctx, "NONE").empty());
  EXPECT_FALSE(m.dir.Exists("DATA/NONE.RD"));
  ReportHeader h;
  EXPECT_FALSE(ReadReportHeader(m.ctx, "NONE", h));
}

// The names of 10 and 11 characters stand on either side of the length limit; the other refused
// ones are empty or hold path, wildcard or drive characters.
TEST(ReportNames, OnlyNamesOfFilesInTheDataDirectory) {
  EXPECT_TRUE(IsReportName("SALARIES"));
  EXPECT_TRUE(IsReportName("A234567890"));
  for (const char* bad : {"", "A2345678901", "..\\X", "A/B", "A*", "A?", "C:X"})
    EXPECT_FALSE(IsReportName(bad)) << bad;
}

TEST(LoadFieldList, TheDemoReportHasTypesAnArrayElementATotalAndAMemo) {
  Machine m;
  namespace fs = std::filesystem;
  for (const char* name : {"MONTHLY.RD", "MONTHLY.RL"})
    fs::copy_file(fs::path(morvan::testing::DemoDataDir()) / "DATA" / name,
                  fs::path(m.dir.path()) / "DATA" / name);
  ReportHeader header;
  ASSERT_TRUE(ReadReportHeader(m.ctx, "MONTHLY", header));
  EXPECT_EQ(header.description, "Monthly hours and pay");
  EXPECT_EQ(header.system_name, "DEMO");
  std::vector<std::string> names;
  for (const ReportField& f : LoadFieldList(m.ctx, "MONTHLY")) {
    names.push_back(f.listed_name);
    // The name was just added, so its position counted from 1 is the expected identifier: EMPNO 1,
    // REPTOT 8.
    EXPECT_EQ(f.identifier, static_cast<int>(names.size())) << f.listed_name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"EMPNO", "SURNAME", "HOURS(3)", "SALARY", "STARTDATE",
                                             "ACTIVE", "NOTES", "REPTOT"}));
}

}  // namespace
}  // namespace morvan::rptproc
