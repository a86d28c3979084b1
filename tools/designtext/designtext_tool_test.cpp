/*
 * Runs the utility in process through RunDesigntext and checks its exit status, its two output
 * texts and the files it leaves. Each test starts from a temporary directory, fills it with plain
 * files, indexes or design texts, and calls the fixture's Run, which keeps the output of that one
 * command for the checks that follow. The round-trip tests go from file to text to file to text
 * and compare both the files and the texts. The others pin down defaults, error messages with
 * their line numbers, and the rule that a failed command writes no file and exports no text.
 */
#include "tools/designtext/designtext_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "designs/colour_file.h"
#include "designs/dictionary_records.h"
#include "designs/field_records.h"
#include "designs/report_definition.h"
#include "keyed/engine.h"
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"
#include "tools/designtext/source_files.h"

namespace morvan::designtext {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so no files or output carry over from one test to
// the next. Relative names in the commands resolve against dir, the same directory Path uses.
class DesigntextTest : public ::testing::Test {
 protected:
  // Replaces out_ and err_ on each call, so a test must check or copy them before it runs the next
  // command. The input text serves as standard input, which messages name as "-".
  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunDesigntext(args, dir.path(), in, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }
  std::string Path(const std::string& relative) const { return dir.path() + "/" + relative; }
  // The ASSERTs end only this helper, not the test that called it: after a failure the caller goes
  // on with an incomplete index. The flag is the one-character string given to Create; the tests
  // use 'U', and 'D' where a key occurs twice.
  void MakeIndex(const std::string& relative, int key_length, char flag,
                 const std::vector<std::pair<std::string, int>>& keys) {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    platform::FileSystem files(dir.path());
    keyed::Engine engine(files);
    ASSERT_EQ(engine.Create(1, relative, key_length, std::string(1, flag)), 0);
    for (const auto& [key, record] : keys) ASSERT_EQ(engine.Add(1, key, record), 0);
    engine.Close(1);
  }
  // Export of every file under from, import into to: the same bytes (the
  // same keys, key length and flag for an index), and the same text again.
  void ExpectRoundTrip(const std::vector<std::string>& names) {
    std::vector<std::string> args{"export"};
    for (const auto& n : names) args.push_back("src/" + n);
    ASSERT_EQ(Run(args), kExitOk) << err_;
    // Copied because the import below overwrites out_, and the text is needed again for the last
    // comparison.
    std::string text = out_;
    // The headers lose their "src/" so that --into places src/X at out/X, beside the source rather
    // than over it.
    ASSERT_EQ(Run({"import", "--into", "out"}, ReplaceAll(text, "file src/", "file ")), kExitOk)
        << err_;
    for (const auto& n : names) {
      SCOPED_TRACE(n);
      const std::string a = Path("src/" + n), b = Path("out/" + n);
      // An index is compared by its contents, since the same keys need not give the same bytes on
      // disk; other files must match byte for byte.
      if (IsIndexFile(a)) {
        const FileContent x = ReadIndexFile(a), y = ReadIndexFile(b);
        EXPECT_EQ(x.index.key_length, y.index.key_length);
        EXPECT_EQ(x.index.duplicates, y.index.duplicates);
        EXPECT_EQ(x.index.keys, y.index.keys);
      } else {
        EXPECT_EQ(ReadPlainFile(a).bytes, ReadPlainFile(b).bytes);
      }
    }
    args = {"export"};
    for (const auto& n : names) args.push_back("out/" + n);
    ASSERT_EQ(Run(args), kExitOk) << err_;
    // The second export names its files out/X; with the directory put back to src/ the two texts
    // must be equal, order of files included.
    EXPECT_EQ(ReplaceAll(out_, "file out/", "file src/"), text);
  }
  static std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would not end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    return s;
  }

  testing::TempDir dir;
  std::string out_, err_;
};

TEST_F(DesigntextTest, EveryFileOfTheDemoRoundTrips) {
  const std::string command = testing::SourceDir() + "/demo/build-data.sh " + MORVAN_BIN_DIR + " " +
                              Path("src") + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // These files are copied from the demo directory itself, to join those the script builds under
  // src.
  for (const char* f : {"FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"})
    fs::copy_file(testing::SourceDir() + "/demo/" + f, Path(std::string("src/") + f));
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(Path("src")))
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), Path("src")).string());
  // Guards against a build that leaves almost nothing, with which the round trip would pass
  // without testing much.
  ASSERT_GT(names.size(), 10u);
  ExpectRoundTrip(names);
}

// Files as the programs leave them, with the bytes a text form could lose.
TEST_F(DesigntextTest, FilesWrittenByTheProgramsRoundTrip) {
  FieldRecord field;
  field.status = 1;
  field.name = "SURNAME";
  field.type = "AN";
  field.width = 20;
  field.display_width = 20;
  std::string stale = EncodeFieldRecord(field);  // a released record keeps its bytes
  // Only bytes 0, 2 and 3 change; the name, type and widths stay in the record, and the text has
  // to carry them although the status is 0.
  stale[0] = 0;
  stale[2] = static_cast<char>(0xFF);
  stale[3] = static_cast<char>(0xFF);
  FieldFileHeader header{3, 3, 1, 105};
  dir.Write("src/SCREEN1.FD", EncodeFieldFileHeader(header) + EncodeFieldRecord(field) + stale);
  std::string report(14 * 72, '\0');
  report[0] = 'X';  // bytes no reader uses
  // The second byte of the second 72-byte record. The four bytes of "tail" then leave the file at
  // 14 * 72 + 4 bytes, not a whole number of records.
  report[72 + 1] = 'R';
  dir.Write("src/R1.RD", report + "tail");
  dir.Write("src/SYS.CLR", FormatColourFile(ColourScheme{{{7, 0, 1}, {1, 0, 7}, {14, 1, 1}}}));
  dir.Write("src/ODD.CLR", "7\r\nx\r\n");
  // The last line has no line end, which an export by lines could add or lose.
  dir.Write("src/GENCTX.DAT", "ProgramName=PAY\nStage=4");
  dir.Write("src/CUT.SD", "Cut short\r\n" + std::string(80, ' ') + "\r\n");
  // A carriage return without a line feed, and a control byte at the very end with no line end
  // after it.
  dir.Write("src/BLOCK.$$$", "A\rB\x1A");
  // The blank line, the leading and trailing blanks and a byte that is not valid UTF-8 on its own
  // must all survive.
  dir.Write("src/NULLTEST.ltC", "? 1\r\n\r\n  x = \"\xB2\"  \r\n");
  // One key stands here twice with different record numbers, so both the duplicates flag and the
  // record numbers have to pass through the text.
  MakeIndex("src/EQUAL.IDX", 20, 'D', {{"SAME", 1}, {"SAME", 7}, {"\xFF\x01", 1}});
  FieldDefinition odd;  // a name no import takes, flags of neither Y nor N
  odd.name = "lower";
  odd.file = "F";
  odd.type = "AN";
  odd.width = 3;
  odd.right_justify = 'X';
  odd.array = 'N';
  FieldDefinitionRecord odd_report;
  odd_report.name = "SURNAME";
  odd_report.type = "AN";
  odd_report.width = 3;
  odd_report.right_justify = '?';
  FieldPositionTable table;  // slot 1 on line 1, column 1, its field in record 15
  table.line[0] = table.column[0] = 1;
  table.record[0] = 15;
  std::string odd_rd = std::string(72, '\0') + EncodeReportHeader({});
  for (const auto& r : EncodeFieldPositionTable(table)) odd_rd += r;
  dir.Write("src/ODD.RD", odd_rd + EncodeReportFieldDefinition(odd_report));
  MakeIndex("src/ODD.PD", 110, 'U',
            {{"AODD", 1}, {"J1\x14\x01TEXT", 1}, {"JR\0\0\0\0\0\0\0\0\0\x01F", 1}});
  // The strings with embedded NULs are given an explicit length, as they would otherwise end at
  // the first NUL. The keys that DictionaryForm::FormatKey turns down must still come back
  // unchanged.
  MakeIndex("src/X.SY", 110, 'U',
            {{"AX", 1},
             {EncodeFieldDefinition(odd), 1},
             {std::string("CNAME\0\0\0\0\0\0F", 12), 1},  // an incomplete definition
             {std::string("D\0\0", 3), 1}});
  ExpectRoundTrip({"ODD.RD", "ODD.PD", "CUT.SD", "SCREEN1.FD", "R1.RD", "SYS.CLR", "ODD.CLR",
                   "GENCTX.DAT", "BLOCK.$$$", "NULLTEST.ltC", "EQUAL.IDX", "X.SY"});
}

// EMPNO leaves out all but type and width: display becomes 4 and the suffix '%', as NU without
// decimals is narrower than 5. HIRED leaves out the width too and gets 8 from its type DA, with
// suffix '!'. No cross-reference is given, so one is made for each field.
TEST_F(DesigntextTest, HandWrittenDictionaryGetsItsDefaults) {
  ASSERT_EQ(Run({"import"},
                "file DATA/PAY.SY dictionary\n"
                "system \"Payroll\"\n"
                "field EMPNO EMPLOYEE \"Number\" type=NU width=4\n"
                "field HIRED EMPLOYEE type=DA\n"),
            kExitOk)
      << err_;
  const auto keys = ReadIndexFile(Path("DATA/PAY.SY")).index.keys;
  std::vector<std::string> got;
  // Trailing NULs are cut off so that the expected keys need not be padded to the key length.
  for (const auto& [key, record] : keys)
    got.emplace_back(key.substr(0, key.find_last_not_of('\0') + 1));
  using namespace std::string_literals;
  // Pads the five letters of EMPNO and HIRED to the ten bytes of a name. Likewise "Number" takes
  // 19 NULs to fill the 25 bytes of the description.
  const std::string nul5(5, '\0');
  EXPECT_EQ(got,
            (std::vector<std::string>{"APayroll",
                                      "CEMPNO" + nul5 + "EMPLOYEE\0\0Number"s +
                                          std::string(19, '\0') + "NU\x04\x00N\x00N\x00\x00\x04%"s,
                                      "CHIRED" + nul5 + "EMPLOYEE\0\0"s + std::string(25, '\0') +
                                          "DA\x08\x00N\x00N\x00\x00\x08!"s,
                                      "DEMPLOYEE\0\0EMPNO"s, "DEMPLOYEE\0\0HIRED"s}));
}

TEST_F(DesigntextTest, ChecksReportTheLineAndWriteNothing) {
  // Two field markers, each begun by the dark glyph and continued by the light one: columns 1 to 3
  // and columns 6 to 7. A lone field at column 1 therefore leaves column 6 without an entry, and a
  // field 2 placed at column 5 misses its marker by one.
  const std::string layout =
      "file R.RL report-layout\n|\xE2\x96\x93\xE2\x96\x91\xE2\x96\x91  \xE2\x96\x93\xE2\x96\x91\n";
  dir.Write("SCREEN.KYS", "\"#\",\"~\",\"\xB2\"\r\n");
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"file A.SY mystery\n", "-:1: unknown kind 'mystery'"},
      {"field X\n", "-:1: 'field' before the first file header"},
      {"file A.SY dictionary\ncolour A\n", "-:2: unknown item 'colour' in a dictionary"},
      {"file A.SY dictionary\nfield N F type=AN width=300\n",
       "-:2: 'width' 300 is out of range 1-255"},
      {"file A.SY dictionary\nfield N F type=XX width=3\n", "-:2: type 'XX' is not one of"},
      {"file A.SY dictionary\nfield 9N F type=AN width=3\n",
       "-:2: field name '9N' is not a valid name"},
      {"file A.SY dictionary\nfield N F type=AN width=3 colour=Y\n", "-:2: unknown item 'colour'"},
      {"file A.SY dictionary\nfield N F type=AN width=3\nfield N F \"x\" type=AN width=4\n",
       "-:3: field N is defined twice for file F (first on line 2)"},
      {"file ../A.SY dictionary\n", "-:1: file name '../A.SY' may not contain"},
      {"file A.SY dictionary\nsystem \"open\n", "-:2: a quoted text is not closed"},
      {"file A.RV processing-file\nkey \"" + std::string(111, 'k') + "\"\n",
       "-:2: key of 111 bytes is longer than the key length 110"},
      {"file R.RD report-definition\nreport \"R\" lines=1\n"
       "field 1 line=1 column=1 A type=AN width=3\n" +
           layout,
       "-:5: layout line 1 column 6: a field marker without a field table entry"},
      {"file R.RD report-definition\nreport \"R\" lines=1\n"
       "field 1 line=1 column=1 A type=AN width=3\nfield 2 line=1 column=5 B type=AN width=2\n" +
           layout,
       "-:4: field B points at line 1 column 5 of the layout, where no field marker is"},
      {"file S.SD screen\nrow 24 |x\n", "-:2: 'row' 24 is out of range 1-23"},
      {"file R.RD report-definition\nfield 101 line=1 column=1 A type=AN width=3\n",
       "-:2: 'slot' 101 is out of range 1-100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run({"import"}, c.text), kExitFailed);
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_NE(err_.find("nothing written"), std::string::npos);
  }
  // Looked at once after all cases, since a file written by any of them would still be there.
  EXPECT_FALSE(fs::exists(Path("A.SY")));
  EXPECT_FALSE(fs::exists(Path("R.RD")));
}

TEST_F(DesigntextTest, WarningsLetTheImportGoOn) {
  dir.Write("R.txt",
            "file DATA/S.SY dictionary\nsystem \"S\"\nfield A F type=AN width=3\n"
            "file DATA/R.RD report-definition\nreport \"R\" system=S lines=1\n"
            "field 1 line=1 column=1 A type=AN width=3 statement=4\n"
            "field 2 line=1 column=5 B type=AN width=2 statement=4\n");
  ASSERT_EQ(Run({"import", "R.txt"}), kExitOk) << err_;
  EXPECT_NE(err_.find("R.txt:7: warning: fields A and B share statement number 4"),
            std::string::npos)
      << err_;
  EXPECT_NE(err_.find("R.txt:7: warning: field B is not defined in the dictionary of system S"),
            std::string::npos)
      << err_;
  EXPECT_TRUE(fs::exists(Path("DATA/R.RD")));
}

TEST_F(DesigntextTest, OneBadTextWritesNothingOfAny) {
  dir.Write("good.txt", "file G.RL report-layout\n|line\n");
  dir.Write("bad.txt", "file B.RL report-layout\nline\n");
  EXPECT_EQ(Run({"import", "good.txt", "bad.txt"}), kExitFailed);
  EXPECT_NE(err_.find("bad.txt:2: unknown item 'line'"), std::string::npos) << err_;
  // good.txt has no error and is named first, so this holds only if all texts are checked before
  // the first file is written.
  EXPECT_FALSE(fs::exists(Path("G.RL")));
  EXPECT_EQ(Run({"check", "good.txt"}), kExitOk);
  // A byte order mark, as some editors write one, is no part of the text.
  EXPECT_EQ(Run({"check", "-"},
                "\xEF\xBB\xBF"
                "file G.RL report-layout\r\n|x\r\n"),
            kExitOk)
      << err_;
  // Neither check command may have written the file it found correct.
  EXPECT_FALSE(fs::exists(Path("G.RL")));
}

TEST_F(DesigntextTest, SymbolicLinksAreNeverFollowed) {
  dir.Write("elsewhere/KEEP.RL", "kept");
  fs::create_symlink(Path("elsewhere/KEEP.RL"), Path("LINK.RL"));
  ASSERT_EQ(Run({"import"}, "file LINK.RL report-layout\n|new\n"), kExitOk) << err_;
  EXPECT_EQ(ReadPlainFile(Path("elsewhere/KEEP.RL")).bytes, "kept");
  // The link itself gives way to a regular file, and its former target keeps its contents.
  EXPECT_FALSE(fs::is_symlink(Path("LINK.RL")));
  EXPECT_EQ(ReadPlainFile(Path("LINK.RL")).bytes, "new\r\n");

  // A link in the directory part is different from one at the file name: the import fails instead
  // of replacing it.
  fs::create_directory_symlink(Path("elsewhere"), Path("DATA"));
  EXPECT_EQ(Run({"import"}, "file DATA/NEW.RL report-layout\n|x\n"), kExitFailed);
  EXPECT_NE(err_.find("a symbolic link on the way is not followed"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(Path("elsewhere/NEW.RL")));
}

TEST_F(DesigntextTest, ImportReplacesAnIndexAsAWhole) {
  MakeIndex("P.PD", 110, 'U', {{"AOLD", 1}, {"IOLD", 1}});
  ASSERT_EQ(Run({"import"}, "file P.PD program-definition\nprogram NEW \"New\"\n"), kExitOk)
      << err_;
  const auto keys = ReadIndexFile(Path("P.PD")).index.keys;
  // Both old keys are gone, IOLD too, for which the new text has no counterpart; adding to the old
  // index would have left it.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first.substr(0, 4), "ANEW");
  // No temporary file may stay behind in the directory after the import.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(DesigntextTest, ADamagedFileIsNotExported) {
  dir.Write("DATA/BAD.SY", "this is no index");
  dir.Write("DATA/GOOD.RL", "x\r\n");
  EXPECT_EQ(Run({"export", "DATA/GOOD.RL", "DATA/BAD.SY"}), kExitFailed);
  // The good file comes first on the command line, yet none of its text is put out once a later
  // file fails.
  EXPECT_EQ(out_, "");
  EXPECT_NE(err_.find("DATA/BAD.SY: "), std::string::npos) << err_;
  EXPECT_EQ(Run({"export", "DATA/good.rl"}), kExitOk);  // named as on disk
  EXPECT_EQ(out_, "file DATA/GOOD.RL report-layout\n|x\n");
  dir.Write("DATA/GOOD.SLK", "");
  // A lock file is reported but does not make the export fail, unlike the unknown extension below.
  EXPECT_EQ(Run({"export", "DATA/GOOD.RL", "DATA/GOOD.SLK"}), kExitOk);
  EXPECT_EQ(out_, "file DATA/GOOD.RL report-layout\n|x\n");
  EXPECT_NE(err_.find("DATA/GOOD.SLK: a lock file of the programs, left out"), std::string::npos);
  EXPECT_EQ(Run({"export", "DATA/UNKNOWN.XYZ"}), kExitFailed);
  EXPECT_NE(err_.find("unknown kind of file"), std::string::npos) << err_;
  EXPECT_EQ(Run({"frobnicate"}), kExitUsage);
  EXPECT_EQ(Run({"--help"}), kExitOk);
  EXPECT_NE(out_.find("Exit status"), std::string::npos);
}

// Tables made by an independent DBF writer (Debian's python3-dbf).
TEST_F(DesigntextTest, DictionaryFromDbfTables) {
  const std::string script =
      "import dbf\n"
      "dbf.Table('" +
      Path("members.dbf") +
      "', 'name C(20); age N(3,0); rate F(6,2); born D; ok L; notes M', dbf_type='db3')"
      ".open(dbf.READ_WRITE).close()\n"
      "dbf.Table('" +
      Path("odd.dbf") +
      "', 'code C(4); paid Y', dbf_type='vfp')"
      ".open(dbf.READ_WRITE).close()\n";
  dir.Write("make.py", script);
  // A status other than 0 from the shell, from a missing interpreter or module for instance, skips
  // the test rather than failing it.
  if (std::system(("/usr/bin/python3 " + Path("make.py") + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "python3-dbf is not installed";
  ASSERT_EQ(Run({"dbf", "club", "members.dbf", "odd.dbf"}), kExitOk) << err_;
  for (const char* line :
       {"file CLUB.SY dictionary\n", "system \"CLUB\"\n",
        "field NAME MEMBERS \"\" type=AN width=20\n", "field AGE MEMBERS \"\" type=NU width=3\n",
        "field RATE MEMBERS \"\" type=NU width=6 decimals=2\n",
        "field BORN MEMBERS \"\" type=DA width=8\n", "field OK MEMBERS \"\" type=LG width=1\n",
        "field NOTES MEMBERS \"\" type=MO width=10\n", "field CODE ODD \"\" type=AN width=4\n"})
    EXPECT_NE(out_.find(line), std::string::npos) << line << out_;
  // A column without a matching type costs only a warning; the rest of its table is still put out.
  EXPECT_NE(err_.find("odd.dbf: column 2 PAID: type Y has no dictionary type; skipped"),
            std::string::npos)
      << err_;
  // The generated text must itself be importable. Passing out_ as input works because Run copies
  // it into a stream before assigning out_ anew.
  ASSERT_EQ(Run({"import"}, out_), kExitOk) << err_;
  // One system header, seven fields (six of members.dbf and CODE, with PAID skipped) and one made
  // cross-reference for each field.
  EXPECT_EQ(ReadIndexFile(Path("CLUB.SY")).index.keys.size(), 1u + 7 + 7);
}

// Covers both ways DictionaryForm decides. When every field has record 1, the made
// cross-references are gathered while the fields are formatted and compared at the first
// cross-reference; with another record number, BeginExport reads all fields and decides
// beforehand.
TEST_F(DesigntextTest, CrossReferencesAreLeftOutOnlyWhenTheFieldsMakeExactlyThem) {
  auto field = [](const std::string& name, const std::string& file, const std::string& text) {
    FieldDefinition f;
    f.name = name;
    f.file = file;
    f.description = text;
    f.type = "AN";
    f.width = f.display_width = 5;
    f.type_suffix = '$';
    return std::pair{EncodeFieldDefinition(f), 1};
  };
  auto xref = [](const std::string& file, const std::string& name) {
    return std::pair{EncodeCrossReference({file, name}), 1};
  };
  // Two definitions of B for F1 make one cross-reference.
  const std::vector<std::pair<std::string, int>> fields{
      field("A", "F2", ""), field("B", "F1", "one"), field("B", "F1", "two"), field("B", "F2", "")};
  // In key order, file before name, because Decide compares the made and the given ones position
  // by position.
  const std::vector<std::pair<std::string, int>> made{xref("F1", "B"), xref("F2", "A"),
                                                      xref("F2", "B")};
  // The case with one in place of another keeps the number at three, so comparing counts alone
  // would not notice it. The case with one more matches all three made ones and differs only in
  // the count, 3 against 4.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> xrefs;
    bool listed;     // cross-reference lines in the text
    bool none_line;  // the no-cross-references line
    int record = 1;  // of the first field, written as a key line when not 1
  } cases[] = {
      {"exactly the made ones", made, false, false},
      {"exactly the made ones, a field of another record", made, false, false, 7},
      {"one missing, a field of another record", {made[0], made[2]}, true, false, 7},
      {"one missing", {made[0], made[2]}, true, false},
      {"one more", {made[0], made[1], made[2], xref("F3", "C")}, true, false},
      {"another one in place of a made one", {made[0], xref("F2", "C"), made[2]}, true, false},
      {"none", {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto keys = fields;
    // Only field A of F2 gets the other record number, which is enough to switch the whole export
    // to deciding beforehand.
    keys[0].second = c.record;
    keys.insert(keys.end(), c.xrefs.begin(), c.xrefs.end());
    fs::remove_all(Path("S.SY"));
    MakeIndex("S.SY", 110, 'U', keys);
    ASSERT_EQ(Run({"export", "S.SY"}), kExitOk) << err_;
    // The line feed in front ties the match to the start of a line, so "no-cross-references" is
    // not taken for a listed one.
    EXPECT_EQ(out_.find("\ncross-reference ") != std::string::npos, c.listed) << out_;
    EXPECT_EQ(out_.find("\nno-cross-references\n") != std::string::npos, c.none_line) << out_;
    if (c.listed) {
      // F1 B is in every case that lists any, so it must show even though the fields would make
      // it: the list is written whole, not just its differences.
      EXPECT_NE(out_.find("\ncross-reference F1 B\n"), std::string::npos) << out_;
    }
  }
}

}  // namespace
}  // namespace morvan::designtext
