/*
 * Runs the report generator on a scripted machine and compares what it leaves behind: the work
 * file, the context handed on, the error log, the screen and the exit status. A layout builder
 * grows layout text and placed fields together, report fixtures turn these into definition, layout
 * and index contents, and install steps write them to the machine before a run. Changes to a
 * fixture must therefore come before its install step, or be made afterwards to the written file,
 * and scripted keys must be queued before the run starts. Further tests hold the demo data files
 * to the same fixture that the golden output relies on.
 */
#include "rptmake/report_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "designs/dictionary_records.h"
#include "designs/generation_context.h"
#include "designs/processing_file.h"
#include "designs/program_definition.h"
#include "platform/control_flow.h"
#include "rptmake/testing/report_code_test_support.h"
#include "rptmake/testing/report_files_test_support.h"

namespace morvan::rptmake {
namespace {

using testing::DefinitionFile;
using testing::DemoDataFile;
using testing::DemoIndexKeys;
using testing::ExpectSourceFile;
using testing::FormFaults;
using testing::GeneratorMachine;
using testing::kStaffContext;
using testing::LayoutFile;
using testing::PlacedField;

// Layout lines with fields placed in them: a field is its marker followed by
// fill characters over the rest of its width.
class LayoutBuilder {
 public:
  // Starts a new layout line. Text and Field append to the last line, so one call to this must
  // come before either of them: lines.back() has no meaning on an empty list.
  LayoutBuilder& Line(const std::string& text = "") {
    lines.push_back(text);
    return *this;
  }
  LayoutBuilder& Text(const std::string& text) {
    lines.back() += text;
    return *this;
  }
  // Places a field at the current end of the last line. Line and column count from 1 and are taken
  // before the marker is appended: after Line("~  ") a field of width 6 sits at column 4, and with
  // one blank after it the next field sits at column 11.
  LayoutBuilder& Field(const FieldDefinitionRecord& r) {
    fields.push_back(
        {static_cast<int>(lines.size()), static_cast<int>(lines.back().size()) + 1, r});
    // A width of 0 still gets its marker character; without the max, the fill length would be -1
    // converted to a huge size_t.
    lines.back() += "\xB2" + std::string(static_cast<size_t>(std::max(r.width, 1) - 1), '\xB0');
    return *this;
  }
  std::vector<std::string> lines;
  std::vector<PlacedField> fields;
};

// The first three arguments are strings, so swapping them still compiles. Settings not passed
// here, such as justification, fill, totals and array flags, keep the record's defaults until a
// caller changes its copy.
FieldDefinitionRecord Def(const std::string& name, const std::string& file, const std::string& type,
                          int width, int decimals, const std::string& description) {
  FieldDefinitionRecord f;
  f.name = name;
  f.file = file;
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  f.description = description;
  return f;
}

// The demo report STAFF of the program PAYROLL in the system DEMO: every
// section, placeholders, reference reads, a report loop with statements, a
// memo, a report total and temporary fields.
struct StaffReport {
  LayoutBuilder layout;
  ReportHeader header;
  std::vector<std::string> program_keys;
  std::vector<std::string> processing_keys;

  // Builds the layout first, because the header's line count and the statement numbers are both
  // taken from the finished layout.
  StaffReport() {
    auto empno = Def("EMPNO", "EMPLOYEE", "NA", 6, 0, "EMPLOYEE NUMBER");
    empno.right_justify = 'Y';
    empno.fill = '0';
    auto surname = Def("SURNAME", "EMPLOYEE", "AN", 20, 0, "SURNAME");
    auto salary = Def("SALARY", "EMPLOYEE", "NU", 9, 2, "ANNUAL SALARY");
    // SALARY is totalled into element 1 and REPTOT further down prints element 1. The two numbers
    // have to agree, and the highest one shows up in the context as the highest total element.
    salary.total_flag = 'Y';
    salary.total_element = 1;
    auto total = Def("REPTOT", "", "NU", 12, 2, "DEPARTMENT SALARIES");
    total.element = 1;
    auto notes = Def("NOTES", "EMPLOYEE", "MO", 40, 3, "NOTES ON THE EMPLOYEE");
    auto budget = Def("BUDGET", "DEPT", "NU", 12, 2, "ANNUAL BUDGET");
    budget.right_justify = 'Y';
    budget.fill = '*';
    layout.Line("#HEADER")
        .Line()
        .Field(Def("PAGETITLE", "TMPFLD", "AN", 40, 0, "REPORT PAGE TITLE"))
        .Text(std::string(25, ' ') + "Page PPPP")
        .Line("Printed DD/MM/YY at HH:MM:SS")
        .Line("")
        .Line("Code Department" + std::string(22, ' ') + "Budget")
        .Line("#BODY")
        .Line()
        .Field(Def("DEPTCODE", "DEPT", "CA", 4, 0, "DEPARTMENT CODE"))
        .Text(" ")
        .Field(Def("DEPTNAME", "DEPT", "AN", 25, 0, "DEPARTMENT NAME"))
        .Text("   ")
        .Field(budget)
        .Line("~  ")
        .Field(empno)
        .Text(" ")
        .Field(surname)
        .Text(" ")
        .Field(Def("FORENAME", "EMPLOYEE", "AN", 15, 0, "FIRST NAME"))
        .Text(" ")
        .Field(salary)
        .Text(" ")
        .Field(Def("ACTIVE", "EMPLOYEE", "LG", 1, 0, "STILL EMPLOYED"))
        .Line("~" + std::string(9, ' '))
        .Field(notes)
        .Line("")
        .Line("#TOTAL")
        .Line("Department total" + std::string(32, ' '))
        .Field(total)
        .Line("#FOOTER")
        .Line("Closing date ")
        .Field(Def("CLOSEDATE", "TMPFLD", "DA", 8, 0, "PERIOD CLOSING DATE"))
        .Text("  Total pay ")
        .Field(Def("TOTALPAY", "TMPFLD", "NU", 10, 2, "TOTAL PAY"))
        .Line("")
        .Line("   ")
        .Line("");
    header.description = "Staff list by department";
    header.system_name = "DEMO";
    header.system_description = "DEMONSTRATION PAYROLL";
    header.line_count = static_cast<int>(layout.lines.size());
    header.line_width = 80;

    // The name part is filled with NULs up to byte 12, where the description starts; "APAYROLL"
    // takes 8 bytes, so 4 are added.
    std::string pd_header = "APAYROLL";
    pd_header.resize(12, '\0');
    pd_header += "PAYROLL REPORTS";
    // Every field keeps its statements under a number of its own: its slot.
    for (size_t k = 0; k < layout.fields.size(); ++k)
      layout.fields[k].record.statement_field = static_cast<int>(k + 1);
    program_keys = {pd_header, EncodeProgramInfoKey({"STAFF", "EPSON FX", 66, 60, 8.5f}),
                    EncodeReportLoopKey("STAFF", 1, {"EMPLOYEE", 2}),
                    LoopStatementSearchKey(1, 1) + "SELECT EMPLOYEE"};
    // The explicit length keeps the NUL in the middle; built from the literal alone the string
    // would end after its first byte. Number 6 is the slot of SURNAME, the sixth field placed, so
    // adding a field before it in the layout moves these statements to another field.
    const std::string field6("\x06\x00\x01", 3);
    // The line number is a separate character because a hex escape takes in the hex digits after
    // it: "\x03ENDIF" would begin with the single byte 0x3E. The numbers 1 to 3 keep the three
    // statements in order.
    processing_keys = {field6 + '\x01' + "IF .NOT. EMPLOYEE->ACTIVE",
                       field6 + '\x02' + "  ignore_fld = .T.", field6 + '\x03' + "ENDIF"};
  }

  // Encodes the header and fields as they stand at the call, so a test can change the fixture
  // first and get a matching file.
  std::string Definition() const { return DefinitionFile(header, layout.fields); }
};

// Index keys come back in key order, while the fixture lists them in the order they are easiest to
// read. The comparison of std::string goes by unsigned bytes, so bytes from 0x80 up sort after
// ASCII.
std::vector<std::string> Sorted(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Compares the demo files with the fixture byte for byte and key for key. A change to the demo
// report has to be made on both sides, or the golden test below would run on data that the fixture
// no longer describes.
TEST(DemoReportTest, DemoFilesAreTheStaffReport) {
  StaffReport staff;
  EXPECT_EQ(DemoDataFile("STAFF.RD"), staff.Definition());
  EXPECT_EQ(DemoDataFile("STAFF.RL"), LayoutFile(staff.layout.lines));
  EXPECT_EQ(DemoIndexKeys("PAYROLL.PD"), Sorted(staff.program_keys));
  EXPECT_EQ(DemoIndexKeys("STAFF.RV"), Sorted(staff.processing_keys));
}

// Reads the files without the generator. Two fields under one statement number would share their
// processing statements, so a number may occur once in a report.
TEST(DemoReportTest, NoTwoFieldsOfADemoReportShareAStatementNumber) {
  for (const char* report : {"STAFF.RD", "MONTHLY.RD", "MEMBERS.RD"}) {
    SCOPED_TRACE(report);
    const std::string bytes = DemoDataFile(report);
    std::vector<std::string> table;
    // Records count from 1 and are 72 bytes long, so record 3 starts at byte 144. The twelve
    // records 3 to 14 hold the position table. A file that ends before one of them makes substr
    // throw, which fails the test.
    for (int r = 3; r <= 14; ++r) table.push_back(bytes.substr((r - 1) * 72, 72));
    const FieldPositionTable t = DecodeFieldPositionTable(table);
    std::set<int> numbers;
    int fields = 0;
    for (int k = 0; k < kMaxReportFields; ++k) {
      // A slot with no line or no record number is unused and holds no definition to decode.
      // Skipping it also keeps the offset below from being worked out from record 0.
      if (t.line[k] == 0 || t.record[k] == 0) continue;
      ++fields;
      const auto f = DecodeReportFieldDefinition(
          std::string_view(bytes).substr(static_cast<size_t>(t.record[k] - 1) * 72, 72));
      // insert reports false when the number is in the set already, so the message names the
      // second of two fields that collide.
      EXPECT_TRUE(numbers.insert(f.statement_field).second) << f.name << " " << f.statement_field;
    }
    // Keeps the test from passing on nothing: if the table decoded to empty slots, the loop would
    // find no duplicates either.
    EXPECT_GT(fields, 5);
  }
}

// The demo directory as demo/build-data.sh makes it, with a context as the
// program generator writes it.
void InstallDemoReport(GeneratorMachine& g) {
  // The printer file and the configuration are not written here, since the machine brings its own.
  for (const char* f : {"STAFF.RD", "STAFF.RL"})
    g.m.Write(std::string("DATA/") + f, DemoDataFile(f));
  g.Index("DATA\\DEMO.SY", DemoIndexKeys("DEMO.SY"));
  g.Index("DATA\\PAYROLL.PD", DemoIndexKeys("PAYROLL.PD"));
  g.Index("DATA\\STAFF.RV", DemoIndexKeys("STAFF.RV"));
  g.Context(kStaffContext);
}

// Covers the whole path of a good run. The golden file fixes the generated text, and the checks
// after it cover what the next stage reads from the context.
TEST(ReportGeneratorTest, StaffReportClipper) {
  GeneratorMachine g;
  InstallDemoReport(g);
  ASSERT_EQ(g.Run(), kNormalEndStatus) << g.failure;
  ExpectSourceFile("src/rptmake/testdata/staff_clipper.golden", g.WorkFile());
  EXPECT_EQ(FormFaults(AssembleWorkFile(g.WorkFile())), std::vector<std::string>{});
  // No message was reported, so no log was opened; the log file is created on the first error.
  EXPECT_FALSE(g.Exists("DATA/PAYROLL.GEN"));

  GenerationContext c = ParseGenerationContext(g.m.Read("GENCTX.DAT"));
  EXPECT_EQ(c.report_name, "STAFF");
  EXPECT_EQ(c.has_footer, 1);
  EXPECT_EQ(c.has_totals, 1);
  EXPECT_EQ(c.highest_total_element, 1);
  EXPECT_EQ(c.loop_used[0], 1);
  EXPECT_EQ(c.loop_used[1], 0);
  EXPECT_EQ(c.decl_line_counter, 2000);
  EXPECT_GT(c.generated_size, 1500.0f);
  EXPECT_FALSE(c.error_log);
  // Items the generator does not know stay where they were.
  EXPECT_NE(g.m.Read("GENCTX.DAT").find("DeclLineCounter=2000\r\nStage=REPORTS\r\n"),
            std::string::npos);
  // The screen: the title and the running size figure.
  EXPECT_EQ(g.m.console.Text(18, 24, 13), "Report Format");
  // The screen shows the size in whole thousands, so the exact size from the context is rounded
  // down: 23456 would show as 23000. The figure is padded to 8 columns, which is why the
  // comparison adds blanks.
  const std::string figure = std::to_string(static_cast<long>(c.generated_size) / 1000 * 1000);
  EXPECT_EQ(g.m.console.Text(19, 24, 8), figure + std::string(8 - figure.size(), ' '));
}

// The fake launcher throws in place of replacing the process, so the hand-over arrives as an
// exception that the generator lets through. Context and work file can be checked afterwards
// because both are written before the next program starts.
TEST(ReportGeneratorTest, NormalEndStartsTheNextStageWhenInstalled) {
  GeneratorMachine g;
  InstallDemoReport(g);
  g.m.launcher.programs.push_back("FRMMAKE");
  try {
    g.Run();
    FAIL() << "no hand-over";
  } catch (const platform::ProgramReplaced& r) {
    EXPECT_EQ(r.path, "/fake/bin/FRMMAKE");
  }
  EXPECT_NE(g.m.Read("GENCTX.DAT").find("ReportName=STAFF"), std::string::npos);
  EXPECT_FALSE(g.WorkFile().empty());
}

// A report for the common non-Clipper form: locking, a loop with statements
// of both kinds, memos (one line; three and five lines on one layout line),
// quotes and a long literal, totals in and out of the totals section, array
// and long-named temporary fields, and faults that go to the log.
struct OrdersReport {
  LayoutBuilder layout;
  ReportHeader header;

  OrdersReport() {
    // The last argument goes into the decimals of the record: for a memo field that place holds
    // its number of lines.
    auto memo = [](const std::string& name, int width, int lines) {
      return Def(name, "ORDERS", "MO", width, lines, name + " TEXT");
    };
    auto qty = Def("QTY", "ITEMS", "NU", 5, 0, "QUANTITY");
    qty.total_flag = 'Y';
    qty.total_element = 2;
    auto total = Def("REPTOT", "", "NU", 8, 0, "QUANTITY TOTAL");
    total.element = 2;
    auto rate = Def("RATES", "TMPFLD", "NU", 6, 2, "RATE OF THE MONTH");
    rate.array_flag = 'Y';
    rate.subscript_name = "MONTH";
    layout.Line("Orders of \"the year\" " + std::string(14, ' ') + "DD/MM/YY")
        .Line(std::string(60, '-') + std::string(40, '='))
        .Line("~")
        .Field(Def("CUSTNO", "ORDERS", "NA", 6, 0, "CUSTOMER"))
        .Field(memo("MEMO1", 20, 1))
        .Field(memo("NOTE1", 30, 3))
        .Text("  ")
        .Field(memo("NOTE2", 20, 5))
        .Line("~  ")
        .Field(qty)
        .Text(" ")
        .Field(Def("X", "NOWHERE", "AN", 3, 0, "UNKNOWN FILE"))
        .Line("plain line")
        .Line("~")
        .Field(Def("Y", "", "AN", 2, 0, "NO LOOP KEY"))
        .Line("#total")
        .Line("")
        .Field(qty)
        .Text(" ")
        .Field(total)
        .Line("#Body")
        .Line("")
        .Field(rate);
    // The names TEMPNAME01 to TEMPNAME07 differ in their tenth character alone, so code that cut
    // them shorter would make them one name.
    for (int i = 1; i <= 7; ++i)
      layout.Text(" ").Field(Def("TEMPNAME0" + std::to_string(i), "", "AN", 3, 0, "T"));
    header.description = "Orders";
    header.system_name = "SHOP";
    // Gives 15 for a layout of 10 lines. The generator stops at the end of the file, whatever the
    // header counts.
    header.line_count = static_cast<int>(layout.lines.size()) + 5;  // the file is shorter
    header.line_width = 100;
  }
};

// With log_open the log file gets a line of its own and the context names that file. The two
// belong together: the run appends to the log that the context names.
void InstallOrdersReport(GeneratorMachine& g, bool log_open) {
  OrdersReport orders;
  g.Dialect("F");
  g.m.Write("DATA/ORDERS.RD", DefinitionFile(orders.header, orders.layout.fields));
  g.m.Write("DATA/ORDERS.RL", LayoutFile(orders.layout.lines));
  g.Index("DATA\\ORDPROG.PD",
          {EncodeProgramInfoKey({"ORDERS", "NOPRINTER", 72, 64, 13.2f}),
           EncodeReportLoopKey("ORDERS", 1, {"ORDERS", 0}), LoopStatementSearchKey(1, 1) + "a",
           LoopStatementSearchKey(1, 2) + "b"});
  // Builds the dictionary key by position: the name is filled with NULs up to byte 11, where the
  // file name starts, and the attributes start at byte 46. Their length of 9 is given explicitly
  // because they contain NULs that would end the string early.
  std::string rates = "CRATES";
  rates.resize(11, '\0');
  rates += "TMPFLD";
  rates.resize(46, '\0');
  rates += std::string("NU\x06\x02N\x00Y\x05\x00", 9);
  g.Index("DATA\\SHOP.SY", {rates});
  if (log_open) g.m.Write("DATA/ORDPROG.GEN", "EARLIER STAGE\r\n");
  g.Context(std::string("ProgramName=ORDPROG\nRunMode=0\nGeneratedSize=0\nReportProcPrefix=R2\n"
                        "ProgramProcPrefix=P_\nRecordLocking=Y\nArrayDeclareWord=DIMENSION\n"
                        "SubscriptOpen=(\nSubscriptClose=)\nParameterWord=PARAMETERS\n"
                        "InlineIfName=IIF\nDeclaredFile=ORDERS|1|Orders|1|I\n"
                        "DeclaredFile=ITEMS|4|Order items|3|R\nDeclLineCounter=1500\n"
                        "WorkFile=bmf.$$$\nProgramIndex=DATA\\ORDPROG.PD\n"
                        "SystemIndex=DATA\\SHOP.SY\n") +
            (log_open ? "ErrorLog=DATA\\ORDPROG.GEN\n" : ""));
}

// The order is that of the generation: the printer is looked up before the layout, then faults
// follow the layout lines. The message about field X is longer than 79 characters, so it breaks
// there in mid-word and goes on in a second, indented line. The two blanks in "FILE  SPECIFIED"
// surround the empty file name of loop 2, which has no key.
const std::vector<std::string> kOrdersLog = {
    "PRINTER NOPRINTER NOT DEFINED",
    "Program will be unable to handle memo field M->MEMO1 defined on report layout",
    "Program will be unable to handle memo field M->NOTE1 defined on report layout",
    "Program will be unable to handle memo field M->NOTE2 defined on report layout",
    "REFERENCE FILE ITEMS FOR PROCESS OF FIELD M->QTY IS AN ILLEGAL TYPE OF FILE",
    "FIELD M->X IS ASSOCIATED WITH FILE NOWHERE WHICH HAS NOT BEEN DECLARED IN THE P",
    "  ROGRAM DEFINITION",
    "REPORT LOOP NO. 2 - DETAILS NOT FOUND",
    "FILE  SPECIFIED FOR REPORT LOOP 2 HAS NOT BEEN INCLUDED IN THE PROGRAM",
    "REFERENCE FILE ITEMS FOR PROCESS OF FIELD M->QTY IS AN ILLEGAL TYPE OF FILE",
};

// Ends the last line with CR LF as well, as the log does, so that two lists can be joined without
// a separator.
std::string LogText(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

// Errors of this kind are logged and shown but do not stop the run, which still ends normally with
// a complete program.
TEST(ReportGeneratorTest, OrdersReportNonClipperWithErrorsInANewLog) {
  GeneratorMachine g;
  InstallOrdersReport(g, /*log_open=*/false);
  ASSERT_EQ(g.Run(), kNormalEndStatus) << g.failure;
  ExpectSourceFile("src/rptmake/testdata/orders_common.golden", g.WorkFile());
  EXPECT_EQ(FormFaults(AssembleWorkFile(g.WorkFile())), std::vector<std::string>{});
  EXPECT_EQ(g.m.Read("DATA/ORDPROG.GEN"), LogText(kOrdersLog));
  // The last message stays on the screen, behind the fixed text in reverse.
  EXPECT_EQ(g.m.console.Text(22, 1, 40), "FATAL ERROR IN GENERATION CYCLE REFERENC");
  EXPECT_EQ(g.m.console.Text(21, 1, 80), std::string(80, ' '));
  const int attr_fixed = g.m.console.Video().AttrAt(22, 1);
  // The fixed text "FATAL ERROR IN GENERATION CYCLE " takes columns 1 to 32, so column 33 holds
  // the first character of the message.
  const int attr_message = g.m.console.Video().AttrAt(22, 33);
  EXPECT_NE(attr_fixed, attr_message);
  // One beep for each message: the ten log lines come from nine messages, because one of them
  // takes two lines.
  EXPECT_EQ(g.m.console.beeps(), 9);

  GenerationContext c = ParseGenerationContext(g.m.Read("GENCTX.DAT"));
  // The context had no log when the run began. The name of the log opened here is written back so
  // that the next stage appends to the same file.
  EXPECT_EQ(c.error_log, std::optional<std::string>("DATA\\ORDPROG.GEN"));
  EXPECT_EQ(c.highest_total_element, 2);
  EXPECT_EQ(c.loop_used[0], 1);
  EXPECT_EQ(c.loop_used[1], 1);
  EXPECT_EQ(c.has_footer, 0);
  EXPECT_EQ(c.has_totals, 1);
  EXPECT_EQ(c.decl_line_counter, 1502);  // the array declaration
}

TEST(ReportGeneratorTest, AnOpenLogIsAppendedTo) {
  GeneratorMachine g;
  InstallOrdersReport(g, /*log_open=*/true);
  ASSERT_EQ(g.Run(), kNormalEndStatus) << g.failure;
  std::vector<std::string> log = {"EARLIER STAGE"};
  log.insert(log.end(), kOrdersLog.begin(), kOrdersLog.end());
  EXPECT_EQ(g.m.Read("DATA/ORDPROG.GEN"), LogText(log));
  // The context already names the log; it is not added a second time.
  const std::string ctx = g.m.Read("GENCTX.DAT");
  // First and last occurrence fall together when the line is not repeated.
  EXPECT_EQ(ctx.find("ErrorLog="), ctx.rfind("ErrorLog="));
}

// A small report REP of program PRG: one literal line and one field.
struct SmallReport {
  // A test changes these members first and then calls Install, which writes them to the machine;
  // later changes to them have no effect on the run.
  GeneratorMachine g;
  std::vector<std::string> layout = {"Hello", "\xB2\xB0\xB0 end"};
  std::vector<PlacedField> fields = {{2, 1, Def("NAME", "", "AN", 3, 0, "A NAME")}};
  ReportHeader header;
  std::string context_extra;
  std::string work_file = "bmf.$$$";

  SmallReport() {
    header.line_count = 2;
    header.line_width = 40;
  }
  // The name goes into the program definition alone, while the files are written as REP. Any other
  // name therefore stands for a report whose definition is not there. A context_extra that is set
  // replaces the line naming the dictionary.
  void Install(const std::string& report_name = "REP", int run_mode = 1) {
    g.m.Write("DATA/REP.RD", DefinitionFile(header, fields));
    g.m.Write("DATA/REP.RL", LayoutFile(layout));
    g.Index("DATA\\PRG.PD", {EncodeProgramInfoKey({report_name, "PLAIN", 66, 60, 8.0f})});
    g.Index("DATA\\SYS.SY", {"ASYSTEM"});
    g.Context("ProgramName=PRG\nRunMode=" + std::to_string(run_mode) +
              "\nGeneratedSize=100\nSubscriptOpen=[\nSubscriptClose=]\nInlineIfName=IIF\n"
              "WorkFile=" +
              work_file + "\nProgramIndex=DATA\\PRG.PD\n" +
              (context_extra.empty() ? "SystemIndex=DATA\\SYS.SY\n" : context_extra));
  }
  // Lines end in CR LF and getline removes the LF, so the last character dropped here is the CR.
  // No log file gives an empty list, which tests read as a run without messages.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    if (!g.Exists("DATA/PRG.GEN")) return lines;
    std::istringstream in(g.m.Read("DATA/PRG.GEN"));
    std::string l;
    while (std::getline(in, l)) lines.push_back(l.substr(0, l.size() - 1));
    return lines;
  }
};

TEST(ReportGeneratorRunTest, SmallReportBody) {
  SmallReport r;
  r.Install();
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  auto program = AssembleWorkFile(r.g.WorkFile());
  EXPECT_EQ(FormFaults(program), std::vector<std::string>{});
  // The checks below count from this line: the field's statement is 5 further on and the text
  // after the field 7. A statement added between them in the generated code shifts both.
  auto at = std::find(program.begin(), program.end(), "  print_line = print_line + \"Hello\"");
  ASSERT_NE(at, program.end());
  EXPECT_EQ(*(at + 5),
            "  print_line = print_line + IIF(user_pic = '', LEFT(M->NAME + SPACE(3), 3), "
            "LEFT(TRANSFORM(M->NAME, user_pic), 3))");
  EXPECT_EQ(*(at + 7), "  print_line = print_line + \" end\"");
  EXPECT_TRUE(r.Log().empty());
  // The processing file that did not exist has been created, empty.
  EXPECT_TRUE(r.g.Exists("DATA/REP.RV"));
}

// In run mode 4 the generation returns before it looks up the printer or writes any code. The size
// stays at the 100 from the context, and the empty report name tells the next stage that there is
// no report.
TEST(ReportGeneratorRunTest, RunModeFourSkipsAMissingReportSilently) {
  SmallReport r;
  r.Install("GONE", 4);
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  EXPECT_EQ(r.g.WorkFile(), "");
  GenerationContext c = ParseGenerationContext(r.g.m.Read("GENCTX.DAT"));
  EXPECT_EQ(c.report_name, "");
  EXPECT_EQ(c.generated_size, 100.0f);
  EXPECT_TRUE(r.Log().empty());
  EXPECT_FALSE(r.g.Exists("DATA/GONE.RD"));
}

TEST(ReportGeneratorRunTest, MissingDefinitionGoesOnAsAnEmptyReport) {
  SmallReport r;
  r.Install("NEWREP");
  // The layout file has to be there, because the generator opens it even without a definition; a
  // missing one would be a run-time error. Its line is not used, as a report without a definition
  // has a line count of 0.
  r.g.m.Write("DATA/NEWREP.RL", LayoutFile({"never read"}));
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  EXPECT_EQ(r.Log(), std::vector<std::string>{"REPORT NEWREP NOT ON DEVELOPMENT DISK"});
  EXPECT_FALSE(r.g.Exists("DATA/NEWREP.RD"));  // never created
  auto program = AssembleWorkFile(r.g.WorkFile());
  EXPECT_EQ(FormFaults(program), std::vector<std::string>{});
  EXPECT_NE(std::find(program.begin(), program.end(),
                      testing::Expect(2, "rep_width = 0",
                                      "Defined line width from report definition")[0]),
            program.end());
  EXPECT_EQ(std::count(program.begin(), program.end(), "  DO prt_line"), 0);  // no layout lines
}

// These names are a wildcard, a path out of the data directory, a drive and an empty name. The
// message is the same as for a missing report, but the layout is not opened under such a name, so
// the run ends in an error instead of going on as an empty report.
TEST(ReportGeneratorRunTest, BadReportNamesCountAsMissing) {
  for (const std::string name : {"RE*", "..\\REP", "A:REP", ""}) {
    SmallReport r;
    r.Install(name);
    // The generation reads and drops the keys it finds pending, so the answer to the error screen
    // is held back by a pause.
    r.g.m.console.Pause(1).Keys("x");  // for the error screen
    EXPECT_EQ(r.g.Run(), kAbortStatus) << name;
    ASSERT_FALSE(r.Log().empty()) << name;
    EXPECT_EQ(r.Log()[0], "REPORT " + name + " NOT ON DEVELOPMENT DISK");
    // Then the layout cannot be opened: a run-time error, and the abort path.
    EXPECT_NE(r.g.m.console.Row(11).find("File not found"), std::string::npos) << name;
    EXPECT_FALSE(r.g.Exists("bmf.$$$"));
  }
}

TEST(ReportGeneratorRunTest, TabAbandonsTheRun) {
  SmallReport r;
  r.Install();
  // The Tab stands between two other keys: the poll empties the keyboard before it gives up the
  // run, so "b" is consumed as well and does not reach the program started next.
  r.g.m.console.Keys("a\tb");
  const std::string context_before = r.g.m.Read("GENCTX.DAT");
  EXPECT_EQ(r.g.Run(), kAbortStatus);
  EXPECT_FALSE(r.g.Exists("bmf.$$$"));
  EXPECT_EQ(r.g.m.console.KeysLeft(), 0u);
  // The context is written back in the normal hand-over alone, so the program generator finds it
  // as it left it.
  EXPECT_EQ(r.g.m.Read("GENCTX.DAT"), context_before);  // nothing handed on
}

TEST(ReportGeneratorRunTest, TheWorkFileTakesTheRunsLinesOnlyAtItsEnd) {
  const std::string earlier = "00001* an earlier stage\r\n";
  SmallReport abandoned;
  // A name other than bmf.$$$ is needed here, because an abandoned run deletes the file of that
  // name and there would be nothing left to compare.
  abandoned.work_file = "WORK.$$$";
  abandoned.Install();
  abandoned.g.m.Write("WORK.$$$", earlier);
  abandoned.g.m.console.Keys("\t");  // Tab after the first generated line
  EXPECT_EQ(abandoned.g.Run(), kAbortStatus);
  EXPECT_EQ(abandoned.g.m.Read("WORK.$$$"), earlier);

  SmallReport finished;
  finished.work_file = "WORK.$$$";
  finished.Install();
  finished.g.m.Write("WORK.$$$", earlier);
  EXPECT_EQ(finished.g.Run(), kNormalEndStatus);
  const std::string work = finished.g.m.Read("WORK.$$$");
  // The earlier stage's text must still come first, since the run appends its lines to it.
  EXPECT_EQ(work.substr(0, earlier.size()), earlier);
  EXPECT_GT(work.size(), earlier.size() + 1000);
}

// Lines of blanks inside the layout are generated like any other; those
// after the last line with more than blanks, and lines past the count of
// the header, are not.
TEST(ReportGeneratorRunTest, BlankLinesAfterTheLastTextAreNotGenerated) {
  SmallReport r;
  r.layout = {"one", "", "   ", "two", "  ", "", "three"};
  r.fields.clear();
  r.header.line_count = 6;
  r.Install();
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  const auto program = AssembleWorkFile(r.g.WorkFile());
  EXPECT_EQ(std::count(program.begin(), program.end(), "  DO prt_line"), 4);
  auto has = [&](const std::string& line) {
    return std::find(program.begin(), program.end(), line) != program.end();
  };
  EXPECT_TRUE(has("  print_line = print_line + \"two\""));
  EXPECT_FALSE(has("  print_line = print_line + \"three\""));
}

// A report of many lines: its text outgrows what the run keeps in memory.
struct LargeReport : SmallReport {
  // The constructor installs the report itself, so the file contents are fixed once it returns.
  // The work file is written last and holds what an earlier stage would have left.
  explicit LargeReport(const std::string& earlier) {
    work_file = "WORK.$$$";
    layout.clear();
    // Lines are 106 to 109 characters long, so their text alone exceeds 530000 bytes. That is well
    // above the 256 KB a run keeps in memory, which makes it write to a copy of the work file.
    for (int i = 0; i < 5000; ++i)
      layout.push_back("Line " + std::to_string(i) + std::string(20, ' ') + std::string(80, 'x'));
    layout.push_back("\xB2\xB0\xB0 last");
    fields = {{static_cast<int>(layout.size()), 1, Def("NAME", "", "AN", 3, 0, "A NAME")}};
    header.line_count = static_cast<int>(layout.size());
    Install();
    g.m.Write(work_file, earlier);
  }
  // Left beside the work file by a run, if anything.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    // The search text ends in a dot after the full name, so the work file itself does not match,
    // but a copy made beside it under a longer name does.
    for (const auto& e : std::filesystem::directory_iterator(g.m.dir.path()))
      if (e.path().filename().string().find("WORK.$$$.") == 0) names.push_back(e.path().string());
    return names;
  }
};

// The first run starts from an empty work file and so gives the run's own lines. The second must
// give the same lines after the earlier text, with no byte lost where the copy was continued.
TEST(ReportGeneratorRunTest, ALargeReportsLinesFollowWhatTheWorkFileHeld) {
  LargeReport alone("");
  ASSERT_EQ(alone.g.Run(), kNormalEndStatus);
  const std::string lines = alone.g.m.Read("WORK.$$$");
  ASSERT_GT(lines.size(), 1000000u);

  const std::string earlier = "00001* an earlier stage\r\n" + std::string(300000, '*') + "\r\n";
  LargeReport after(earlier);
  ASSERT_EQ(after.g.Run(), kNormalEndStatus);
  // Compared inside EXPECT_TRUE, so that a failure does not print two texts of over a megabyte.
  EXPECT_TRUE(after.g.m.Read("WORK.$$$") == earlier + lines);
  EXPECT_EQ(after.Leftovers(), std::vector<std::string>{});
}

TEST(ReportGeneratorRunTest, ALargeReportFailingAtItsLastLineLeavesTheWorkFileAsItWas) {
  const std::string earlier = "00001* an earlier stage\r\n";
  LargeReport r(earlier);
  // The last line's field has no record: a run-time error after all the
  // other lines were generated.
  std::string rd = r.g.m.Read("DATA/REP.RD");
  std::vector<std::string> records;
  for (int k = 0; k < kFieldTableRecords; ++k)
    records.push_back(
        rd.substr((kFieldTableFirstRecord - 1 + k) * kReportRecordLength, kReportRecordLength));
  FieldPositionTable table = DecodeFieldPositionTable(records);
  // The slot keeps its line number, so the field still counts as placed on the last line, but
  // record 0 cannot be read. By then the text has moved into the copy, which must vanish without
  // taking the work file's name.
  table.record[0] = 0;
  const auto encoded = EncodeFieldPositionTable(table);
  // Each encoded record has to be as long as the one it replaces, or the records after it would
  // move.
  for (int k = 0; k < kFieldTableRecords; ++k)
    rd.replace((kFieldTableFirstRecord - 1 + k) * kReportRecordLength, kReportRecordLength,
               encoded[static_cast<size_t>(k)]);
  r.g.m.Write("DATA/REP.RD", rd);
  r.g.m.console.Pause(1).Keys("x");  // for the error screen
  EXPECT_EQ(r.g.Run(), kAbortStatus);
  EXPECT_EQ(r.g.m.Read("WORK.$$$"), earlier);
  EXPECT_EQ(r.Leftovers(), std::vector<std::string>{});
}

TEST(ReportGeneratorRunTest, AbandonedRunStartsTheProgramGeneratorAgain) {
  SmallReport r;
  r.Install();
  // Both programs are installed, so the path shows which of them was chosen and not just which was
  // there.
  r.g.m.launcher.programs = {"MODBUILD", "FRMMAKE"};
  r.g.m.console.Keys("\t");
  try {
    r.g.Run();
    FAIL() << "no hand-over";
  } catch (const platform::ProgramReplaced& p) {
    EXPECT_EQ(p.path, "/fake/bin/MODBUILD");
  }
  EXPECT_FALSE(r.g.Exists("bmf.$$$"));
}

TEST(ReportGeneratorRunTest, OtherKeysAreDiscarded) {
  SmallReport r;
  r.Install();
  r.g.m.console.Keys("abc");
  EXPECT_EQ(r.g.Run(), kNormalEndStatus);
  EXPECT_EQ(r.g.m.console.KeysLeft(), 0u);
}

TEST(ReportGeneratorRunTest, MissingPrinterFileIsARunTimeError) {
  SmallReport r;
  r.Install();
  std::filesystem::remove(std::filesystem::path(r.g.m.dir.path()) / "FD01A");
  r.g.m.console.Keys(" ").Pause(1).Keys("yx");  // space shows the screen before, then ends
  EXPECT_EQ(r.g.Run(), kAbortStatus);
  // Three beeps belong to the run-time error itself. A generation error before it would have added
  // one.
  EXPECT_EQ(r.g.m.console.beeps(), 3);
  EXPECT_NE(r.g.m.console.Row(7).find("A Run-Time Error Has Occurred"), std::string::npos);
  EXPECT_NE(r.g.m.console.Row(11).find("File not found"), std::string::npos);
  EXPECT_FALSE(r.g.Exists("bmf.$$$"));
}

// The context is read by the generation and the configuration during start-up. Both steps stand
// under the same handling of errors, so either failure leads to the error screen and the abort
// status.
TEST(ReportGeneratorRunTest, MissingContextOrConfigurationIsARunTimeError) {
  SmallReport r;
  r.Install();
  std::filesystem::remove(std::filesystem::path(r.g.m.dir.path()) / "GENCTX.DAT");
  r.g.m.console.Pause(1).Keys("x");
  EXPECT_EQ(r.g.Run(), kAbortStatus);

  SmallReport t;
  t.Install();
  std::filesystem::remove(std::filesystem::path(t.g.m.dir.path()) / "TABLE.KYS");
  t.g.m.console.Pause(1).Keys("x");
  EXPECT_EQ(t.g.Run(), kAbortStatus);
}

// Record 0 does not exist, as records count from 1, so it ends the run; a record past the end of
// the file, tested next, does not.
TEST(ReportGeneratorRunTest, FieldRecordZeroIsABadRecordNumber) {
  SmallReport r;
  r.Install();
  std::string rd = r.g.m.Read("DATA/REP.RD");
  rd[10 * 72 + 1] = 0;  // record 11: the first field's record number
  r.g.m.Write("DATA/REP.RD", rd);
  r.g.m.console.Pause(1).Keys("x");
  EXPECT_EQ(r.g.Run(), kAbortStatus);
  EXPECT_NE(r.g.m.console.Row(11).find("Bad record number"), std::string::npos);
}

TEST(ReportGeneratorRunTest, DamagedDefinitionsGiveNoCrash) {
  SmallReport r;
  // A field record past the end of the file, a field of width 0, and a
  // layout longer than the header says.
  r.fields.push_back({2, 5, Def("W0", "", "AN", 0, 0, "")});
  r.layout = {"Hello", "\xB2\xB0\xB0 \xB2 end", "not counted"};
  r.Install();
  std::string rd = r.g.m.Read("DATA/REP.RD");
  rd[10 * 72 + 1] = 100;  // field 1 at record 100
  r.g.m.Write("DATA/REP.RD", rd);
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  auto program = AssembleWorkFile(r.g.WorkFile());
  EXPECT_EQ(FormFaults(program), std::vector<std::string>{});
  EXPECT_EQ(
      std::find(program.begin(), program.end(), "  print_line = print_line + \"not counted\""),
      program.end());
}

TEST(ReportGeneratorRunTest, ShortDefinitionFileReadsAsEmpty) {
  SmallReport r;
  r.Install();
  // The 100 bytes hold one record of 72 and 28 bytes of the second, so the field table lies wholly
  // past the end. Such records read as empty and the report has no fields.
  r.g.m.Write("DATA/REP.RD", std::string(100, '\0'));  // header cut short
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  EXPECT_EQ(FormFaults(AssembleWorkFile(r.g.WorkFile())), std::vector<std::string>{});
}

TEST(ReportGeneratorRunTest, NegativeLineCountMeansNoLines) {
  SmallReport r;
  // The generator raises a negative count to 0 before it converts it to an unsigned type; without
  // that, -3 would become an enormous number of lines.
  r.header.line_count = -3;
  r.Install();
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  auto program = AssembleWorkFile(r.g.WorkFile());
  EXPECT_EQ(std::count(program.begin(), program.end(), "  DO prt_line"), 0);
}

TEST(ReportGeneratorRunTest, RefusedProgramNameForTheLogIsARunTimeError) {
  SmallReport r;
  // The missing report is there to cause a message. The log is named after the program and opened
  // for the first message, so without one the bad program name would go unnoticed.
  r.Install("NOREP");
  std::string ctx = r.g.m.Read("GENCTX.DAT");
  ctx.replace(ctx.find("ProgramName=PRG"), 15, "ProgramName=../PRG");
  r.g.Context(ctx);
  r.g.m.console.Pause(1).Keys("x");
  EXPECT_EQ(r.g.Run(), kAbortStatus);
  EXPECT_NE(r.g.m.console.Row(11).find("Bad file name"), std::string::npos);
  // Looks in the directory above DATA, where "../PRG" would have put the log.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(r.g.m.dir.path()) / "PRG.GEN"));
}

TEST(ReportGeneratorRunTest, UnusableProcessingFileIsReported) {
  SmallReport r;
  r.Install();
  // The file exists but cannot be opened as an index. It must keep its contents: an index is
  // created only when no file of that name is there, since creating one would empty it.
  r.g.m.Write("DATA/REP.RV", "this is no index");
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  EXPECT_EQ(r.Log(), std::vector<std::string>{"UNABLE TO OPEN PROCESSING FILE FOR REPORT REP"});
  EXPECT_EQ(r.g.m.Read("DATA/REP.RV"), "this is no index");
}

// Which fields have statements does not depend on how many keys the
// processing file holds (a small one is read whole, a large one looked up
// field by field).
TEST(ReportGeneratorRunTest, FieldStatementsAreFoundInSmallAndLargeProcessingFiles) {
  for (const int other_keys : {2, 1200}) {
    SmallReport r;
    r.layout = {"Hello", "\xB2\xB0\xB0 \xB2\xB0\xB0"};
    r.fields = {{2, 1, Def("WITH", "", "AN", 3, 0, "HAS STATEMENTS")},
                {2, 5, Def("WITHOUT", "", "AN", 3, 0, "HAS NONE")}};
    r.fields[0].record.statement_field = 7;
    r.fields[1].record.statement_field = 8;
    r.Install();
    std::vector<std::string> keys = {StatementKey(7, 1, "x = 1")};
    for (int i = 0; i < other_keys; ++i)
      keys.push_back(StatementKey(i < 2 ? 6 + 3 * i : 300 + i / 200, 1 + i % 200, "y = 2"));
    r.g.Index("DATA\\REP.RV", keys);
    ASSERT_EQ(r.g.Run(), kNormalEndStatus);
    const auto program = AssembleWorkFile(r.g.WorkFile());
    auto has = [&](const std::string& prefix) {
      return std::any_of(program.begin(), program.end(),
                         [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    // The procedure is numbered by the field's place in the report, which is 1, and not by its
    // statement number 7.
    EXPECT_TRUE(has("  DO rstm_1 WITH 1, ignore_fld")) << other_keys;
    EXPECT_FALSE(has("  DO rstm_2 WITH")) << other_keys;
    EXPECT_TRUE(r.Log().empty()) << other_keys;
  }
}

// The same for the program definition's loops and the dictionary's
// temporary fields.
TEST(ReportGeneratorRunTest, LoopsAndTemporaryFieldsAreFoundInSmallAndLargeIndexes) {
  std::string first_work_file;
  for (const int other_keys : {0, 700}) {
    SmallReport r;
    r.layout = {"~\xB2\xB0\xB0 in the loop", "after"};
    r.fields = {{1, 2, Def("NAME", "", "AN", 3, 0, "A NAME")}};
    r.Install();
    FieldDefinition name;
    name.name = "NAME";
    name.file = kTemporaryFieldFile;
    name.type = "AN";
    name.width = 3;
    // The layout's record of NAME has no array flag, so the subscript [5] in the generated code
    // can come from the dictionary alone.
    name.array = 'Y';
    name.max_elements = 5;
    std::vector<std::string> dictionary = {"ASYSTEM", EncodeFieldDefinition(name)};
    std::vector<std::string> program = {EncodeProgramInfoKey({"REP", "PLAIN", 66, 60, 8.0f}),
                                        EncodeReportLoopKey("REP", 1, {"FILE1", 2})};
    for (int i = 0; i < other_keys; ++i) {
      FieldDefinition other = name;
      // Names starting with A and Z alternate, so the extra keys lie on both sides of NAME in the
      // dictionary and of REP in the program definition. A search that stops at the first or last
      // key would miss the right one.
      other.name = (i % 2 == 0 ? "A" : "Z") + std::to_string(i);
      dictionary.push_back(EncodeFieldDefinition(other));
      program.push_back(EncodeReportLoopKey(other.name, 1, {"F", 1}));
    }
    r.g.Index("DATA\\SYS.SY", dictionary);
    r.g.Index("DATA\\PRG.PD", program);
    ASSERT_EQ(r.g.Run(), kNormalEndStatus);
    const std::string work = r.g.WorkFile();
    EXPECT_NE(work.find("&&Report Loop Number 1"), std::string::npos) << other_keys;
    EXPECT_NE(work.find(" NAME[5]"), std::string::npos) << other_keys;
    if (first_work_file.empty())
      first_work_file = work;
    else
      EXPECT_TRUE(work == first_work_file);
  }
}

TEST(ReportGeneratorRunTest, KeyedFileFaultsAreGenerationErrors) {
  SmallReport r;
  // Replaces the usual dictionary line by one that names a file which is not there.
  r.context_extra = "SystemIndex=DATA\\NOSUCH.SY\n";
  r.Install();
  ASSERT_EQ(r.g.Run(), kNormalEndStatus);
  auto log = r.Log();
  ASSERT_GE(log.size(), 2u);
  // Opening the missing dictionary, then looking the temporary field up in it.
  EXPECT_EQ(log[0].rfind("ISAM ERROR - ", 0), 0u);
  EXPECT_NE(log[0].find(" IN PROGRAM RPTMAKE"), std::string::npos);
  EXPECT_EQ(log.back(), "ISAM ERROR - File not open IN PROGRAM RPTMAKE");
}

TEST(ReportGeneratorRunTest, MissingInformationKeyTakesNoValues) {
  SmallReport r;
  r.Install();
  // This program definition has a header but no information key, so the report and printer names
  // stay empty. That explains the two blanks in both messages, and an empty report name then stops
  // the run at the layout.
  r.g.Index("DATA\\EMPTY.PD", {"Aheader only"});
  std::string ctx = r.g.m.Read("GENCTX.DAT");
  ctx.replace(ctx.find("PRG.PD"), 6, "EMPTY.PD");
  r.g.Context(ctx);
  r.g.m.console.Pause(1).Keys("x");
  EXPECT_EQ(r.g.Run(), kAbortStatus);  // no report name: no layout either
  EXPECT_EQ(r.Log(),
            (std::vector<std::string>{"REPORT  NOT ON DEVELOPMENT DISK", "PRINTER  NOT DEFINED"}));
}

}  // namespace
}  // namespace morvan::rptmake
