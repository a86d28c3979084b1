/*
 * Checks the statements that a report generator writes for a layout of text, field markers,
 * placeholders, section lines and loop lines, along with two quoting helpers and a checker of
 * program form. Each fixture test first places fields and sets up the context or source, then
 * hands the layout to Pass and compares the returned program text with a Listing built by hand.
 * Messages gather in errors, and counters, temporary names and loop marks in state, so the tests
 * read those after the pass. Where the section matters, Band picks out the statements by their
 * range of line numbers. Setup has to come before Pass, since the generator works from the state
 * as it finds it.
 */
#include "rptmake/report_code.h"

#include "rptmake/testing/program_form_test_support.h"
#include "rptmake/testing/report_code_test_support.h"

namespace morvan::rptmake {
namespace {

using testing::CharField;
using testing::Expect;
using testing::Listing;
using testing::ReportCodeTest;

// One byte long, so a marker takes exactly one layout column. With n blanks between two markers,
// the second stands n + 1 columns after the first, which is how the column numbers given to
// PlaceField are worked out.
const std::string kF = "\xB2";  // the field marker of the default SCREEN.KYS

// The threshold is 10 blanks: the run of 25 becomes SPACE(25), while the run of 9 stays inside the
// literal. The three blanks after "x" vanish, because blanks at the end of a line are dropped
// before anything is written.
TEST_F(ReportCodeTest, LiteralTextRunsOfBlanksAndChunks) {
  // 100 characters need two literals: the first 80 are 50 "a" and 30 "b", and the second holds the
  // remaining 20 "b". Only one print call follows the pair, so both end up on the same printed
  // line.
  const std::string hundred = std::string(50, 'a') + std::string(50, 'b');
  auto texts = Pass({"Name" + std::string(25, ' ') + "Value" + std::string(9, ' ') + "x   ",
                     hundred, "", "     ", std::string(12, ' ') + "end"});
  Listing want;
  want.L(2, "print_line = print_line + \"Name\" + SPACE(25) + \"Value         x\"").Print(2);
  want.Text(2, hundred.substr(0, 80)).Text(2, hundred.substr(80)).Print(2);
  want.Print(2);  // an empty line still prints
  want.Print(2);  // so does a line of blanks
  want.L(2, "print_line = print_line + \"\" + SPACE(12) + \"end\"").Print(2);
  EXPECT_EQ(texts, want.lines());
  EXPECT_TRUE(errors.empty());
  // The body's layout lines are numbered from 4100.
  EXPECT_EQ(Lines().front().substr(0, 5), "04100");
}

// A SPACE() term always stands between two literals here, even when one of them has nothing in it.
// Ten leading blanks therefore give "" on both sides of SPACE(10).
TEST_F(ReportCodeTest, RunsOfBlanksAtTheEndsOfAChunkGiveEmptyLiterals) {
  // 10 blanks then a field: the pending text before the field is written.
  PlaceField(1, 1, 11, CharField("A", "", 1));
  // The marker is in column 11. Entry 0 is the text before the field, the field's own statement
  // and its remark take entries 1 and 2, and the text after the field starts at entry 3.
  auto texts = Pass({std::string(10, ' ') + kF + std::string(15, ' ') + "z"});
  ASSERT_GE(texts.size(), 1u);
  EXPECT_EQ(texts[0], "  print_line = print_line + \"\" + SPACE(10) + \"\"");
  // After the one-column field: 15 blanks then "z" (field covers column 11 only).
  EXPECT_EQ(texts[3], "  print_line = print_line + \"\" + SPACE(15) + \"z\"");
}

// The literal of a line, as the rules give it character by character: the
// blanks at the end left out, chunks of 80, a quote as CHR(34), a run of 10
// or more blanks as SPACE().
std::vector<std::string> LiteralLines(std::string text) {
  // A line of blanks only is erased whole, so the loop below runs no round and just the print call
  // is returned. This matches the rule that an empty line still prints.
  text.erase(text.find_last_not_of(' ') == std::string::npos ? 0 : text.find_last_not_of(' ') + 1);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size(); at += 80) {
    // The text is cut into chunks before runs are counted, so a run that crosses the cut is
    // written as two. For 100 blanks and an "x", the first chunk gives SPACE(80) and the second
    // SPACE(20) followed by "x".
    const std::string chunk = text.substr(at, 80);
    std::string line = "  print_line = print_line + \"";
    // The index has no step of its own: each branch moves it past what it has consumed, by the
    // whole run for blanks and by one for other characters. A new branch must do the same or the
    // loop will not end.
    for (size_t i = 0; i < chunk.size();) {
      size_t run = 0;
      while (i + run < chunk.size() && chunk[i + run] == ' ') ++run;
      if (run >= 10) {
        line += "\" + SPACE(" + std::to_string(run) + ") + \"";
        i += run;
      } else if (run > 0) {
        line.append(run, ' ');
        i += run;
      } else {
        // A double quote would end the generated literal early, so the literal is closed, CHR(34)
        // is added and a new literal is opened. The closing quote added after the loop then ends
        // whichever literal is still open.
        line += chunk[i] == '"' ? "\" + CHR(34) + \"" : std::string(1, chunk[i]);
        ++i;
      }
    }
    lines.push_back(line + "\"");
  }
  lines.push_back("  DO prt_line");
  return lines;
}

// Blanks, quotes and other characters at every place a chunk is read in
// (sixteen or eight at a time, or one by one).
TEST_F(ReportCodeTest, LiteralsMatchTheCharacterRulesWhereverBlanksAndQuotesFall) {
  std::vector<std::string> layout;
  // A fixed seed makes the 600 lines the same on every run, so a failure can be repeated. The
  // multiplication wraps in unsigned 32-bit arithmetic, which is well defined, and the shift takes
  // the upper bits because the low bits of such a generator repeat quickly.
  uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int n = 0; n < 600; ++n) {
    std::string text;
    const size_t length = next() % 200;
    // Of the eight picks, one adds a run of 8 to 12 blanks around the threshold of 10, two add a
    // single blank, one a quote and four a small letter. Neighbouring picks can join into longer
    // runs. Only small letters are used, so no line can hold a placeholder such as PPPP or begin
    // with a section or loop mark. A run added last may carry the text past the chosen length.
    while (text.size() < length) {
      const unsigned pick = next() % 8;
      if (pick == 0)
        text.append(8 + next() % 5, ' ');  // 8 to 12 blanks
      else if (pick < 3)
        text.push_back(' ');
      else if (pick == 3)
        text.push_back('"');
      else
        text.push_back(static_cast<char>('a' + next() % 26));
    }
    layout.push_back(text);
  }
  // Runs and quotes where a chunk's bytes are taken in two words, and at
  // its ends.
  layout.push_back(std::string(100, ' ') + "x");
  // The 12 blanks fill columns 61 to 72, so the run crosses the 64th byte of the chunk and must
  // still be counted as one.
  layout.push_back(std::string(60, 'a') + std::string(12, ' ') + "b");
  // The quotes land on bytes 64 and 80, the second being the last of its chunk, and "c" opens the
  // next chunk.
  layout.push_back(std::string(63, 'a') + "\"" + std::string(15, 'b') + "\"c");
  // The 10 blanks fill bytes 71 to 80. They are not at the end of the line, since "c" follows, so
  // they must be kept and written as SPACE(10) at the end of the first chunk.
  layout.push_back(std::string(70, 'a') + std::string(10, ' ') + "c");
  // Runs of 9 and 10 blanks stand directly between quotes, so the first stays literal and the
  // second becomes SPACE(10), with a CHR(34) on each side of both.
  layout.push_back("\"" + std::string(9, ' ') + "\"" + std::string(10, ' ') + "\"");
  std::vector<std::string> want;
  for (const std::string& text : layout)
    for (const std::string& line : LiteralLines(text)) want.push_back(line);
  // Without a prefix the lines go straight into the text, with one through
  // the writer's general path, which leaves them alike.
  for (const char* prefix : {"", "RP_"}) {
    // The generator and the written text of the previous round are dropped before the prefix
    // changes. Otherwise the second round would be compared together with the output of the first.
    code.reset();
    written.Clear();
    state.context.report_proc_prefix = prefix;
    const auto texts = Pass(layout);
    std::vector<std::string> got;
    // The expected list holds only literal statements and print calls, so the result is cut down
    // to those two kinds before the comparison. The rfind with position 0 is a test for a prefix.
    for (const std::string& line : texts)
      if (line.rfind("  print_line", 0) == 0 || line == "  DO prt_line") got.push_back(line);
    EXPECT_EQ(got, want) << prefix;
  }
}

TEST_F(ReportCodeTest, PlaceholdersForDateTimeAndPage) {
  // Text between placeholders is written as its own literal, down to the single blank between date
  // and time. In the second line PPPP and the date touch, and no empty literal may appear between
  // them.
  auto texts = Pass({"Page PPPP  DD/MM/YY HH:MM:SS", "PPPPDD/MM/YY"});
  Listing want;
  want.Text(2, "Page ")
      .L(2, "print_line = print_line + TRANSFORM(print_page, '9999')")
      .Text(2, "  ")
      .L(2, "print_line = print_line + DTOC(DATE())")
      .Text(2, " ")
      .L(2, "print_line = print_line + TIME()")
      .Print(2);
  want.L(2, "print_line = print_line + TRANSFORM(print_page, '9999')")
      .L(2, "print_line = print_line + DTOC(DATE())")
      .Print(2);
  EXPECT_EQ(texts, want.lines());
}

// A placeholder is found wherever it stands in a line, short or long, and
// a line with only its first letters holds none.
TEST_F(ReportCodeTest, PlaceholdersAreFoundAnywhereInALine) {
  std::vector<std::string> layout;
  Listing want;
  // The lengths lie on both sides of 16 and 32, where a search that reads blocks of bytes would
  // change its path. At 70 the longest lines have 74 and 77 characters, so none is split at 80 and
  // one Text call per piece is enough.
  for (const size_t length : {0, 3, 12, 15, 16, 17, 31, 32, 33, 47, 70}) {
    // For length 0 the three positions are the same, which gives three equal lines holding only
    // the placeholder. For length 3 they are 0, 1 and 3.
    for (const size_t at : {size_t{0}, length / 2, length}) {
      const std::string before(at, 'a'), after(length - at, 'b');
      layout.push_back(before + "PPPP" + after);
      if (!before.empty()) want.Text(2, before);
      want.L(2, "print_line = print_line + TRANSFORM(print_page, '9999')");
      if (!after.empty()) want.Text(2, after);
      want.Print(2);
    }
    // "PPP D H" has only the beginnings of the page, date and time placeholders, so a search that
    // stops at the first letters would wrongly replace text here.
    const std::string letters = std::string(length, 'c') + "PPP D H";
    layout.push_back(letters);
    want.Text(2, letters).Print(2);
  }
  EXPECT_EQ(Pass(layout), want.lines());
}

TEST_F(ReportCodeTest, EmptyPlaceholderTextsMatchNothing) {
  // A plain string search finds an empty text at every position, so an empty placeholder has to be
  // treated as switched off. The line then comes out as ordinary text, PPPP included.
  state.markers.date.clear();
  state.markers.time.clear();
  state.markers.page.clear();
  auto texts = Pass({"Page PPPP"});
  EXPECT_EQ(texts, Listing().Text(2, "Page PPPP").Print(2).lines());
}

TEST_F(ReportCodeTest, QuotesInLiteralTextBecomeCharacterCodes) {
  // The last character is a quote, so the statement ends with an empty literal after the final
  // CHR(34).
  auto texts = Pass({"12\" ruler \"best\""});
  EXPECT_EQ(texts[0],
            "  print_line = print_line + \"12\" + CHR(34) + \" ruler \" + CHR(34) + \"best\" + "
            "CHR(34) + \"\"");
}

// Each type has its own default expression, used while user_pic is empty: DTOC for DA, STR with
// width and decimals for NU, TRANSFORM with 'Y' for LG, and padding to the width for AN. A
// right-justified field is filled on the left instead, with as many fill characters as the value
// falls short of the width.
TEST_F(ReportCodeTest, PrintExpressionsByType) {
  auto field = [](const std::string& name, const std::string& type, int width, int decimals) {
    auto f = CharField(name, "", width, name + " desc");
    f.type = type;
    f.decimals = decimals;
    return f;
  };
  PlaceField(1, 1, 1, field("WHEN", "DA", 8, 0));
  PlaceField(2, 2, 1, field("AMOUNT", "NU", 9, 2));
  PlaceField(3, 3, 1, field("PAID", "LG", 1, 0));
  auto right = field("CODE", "AN", 6, 0);
  right.right_justify = 'Y';
  right.fill = '0';
  PlaceField(4, 4, 1, right);
  PlaceField(5, 5, 1, field("NAME", "AN", 20, 0));
  // Copied from the CODE field, so the description stays "CODE desc" although the name changes.
  // The expected remarks further down rely on that.
  auto quote_fill = right;
  quote_fill.name = "QCODE";
  // The fill character is written between single quotes in the generated code, so a single quote
  // has to go in as CHR(39).
  quote_fill.fill = '\'';
  PlaceField(6, 6, 1, quote_fill);
  auto nul_fill = right;
  nul_fill.name = "NCODE";
  // A zero byte cannot stand in program text, and a blank is written in its place.
  nul_fill.fill = '\0';
  PlaceField(7, 7, 1, nul_fill);
  auto texts = Pass({kF, kF, kF, kF, kF, kF, kF});
  // Builds the statement shared by all the types. Only the default expression differs, while the
  // picture branch is the same for each: TRANSFORM with user_pic, cut to the field width.
  auto print = [](const std::string& fallback, const std::string& ref, int width,
                  const std::string& desc) {
    return Listing()
        .L(2,
           "print_line = print_line + IIF(user_pic = '', " + fallback + ", LEFT(TRANSFORM(" + ref +
               ", user_pic), " + std::to_string(width) + "))",
           "Print field " + desc)
        .Print(2)
        .lines();
  };
  std::vector<std::string> want;
  for (auto part :
       {print("DTOC(M->WHEN)", "M->WHEN", 8, "WHEN desc"),
        print("STR(M->AMOUNT, 9, 2)", "M->AMOUNT", 9, "AMOUNT desc"),
        print("TRANSFORM(M->PAID, 'Y')", "M->PAID", 1, "PAID desc"),
        print("REPLICATE('0', 6 - LEN(M->CODE)) + M->CODE", "M->CODE", 6, "CODE desc"),
        print("LEFT(M->NAME + SPACE(20), 20)", "M->NAME", 20, "NAME desc"),
        print("REPLICATE(CHR(39), 6 - LEN(M->QCODE)) + M->QCODE", "M->QCODE", 6, "CODE desc"),
        print("REPLICATE(' ', 6 - LEN(M->NCODE)) + M->NCODE", "M->NCODE", 6, "CODE desc")})
    want.insert(want.end(), part.begin(), part.end());
  EXPECT_EQ(texts, want);
  // All seven fields have an empty file name, and their names are listed in the order in which the
  // layout meets them.
  EXPECT_EQ(state.temporary_fields,
            (std::vector<std::string>{"WHEN", "AMOUNT", "PAID", "CODE", "NAME", "QCODE", "NCODE"}));
}

// An array field with a fixed element is written without the M-> prefix, as RATE[3], while one
// with a named subscript keeps it, as M->RATE[IX]. The flag decides, not the element number: the
// third field carries element 7 but no flag and is written as M->RATE.
TEST_F(ReportCodeTest, ReferencesOfArraysAndTheMemoryPrefix) {
  auto fixed = CharField("RATE", "", 5);
  fixed.array_flag = 'Y';
  fixed.element = 3;
  auto named = CharField("RATE", "", 5);
  named.array_flag = 'Y';
  named.subscript_name = "IX";
  auto plain = CharField("RATE", "", 5);
  plain.element = 7;  // an element number on a field that is no array element
  PlaceField(1, 1, 1, fixed);
  PlaceField(2, 1, 6, named);
  PlaceField(3, 1, 11, plain);
  // Each field is 5 wide, so a marker and the 4 blanks after it are covered by the field and no
  // text is written between fields. Each print statement takes two entries, the second for its
  // remark, which is why the checks read entries 0, 2 and 4.
  auto texts = Pass({kF + "    " + kF + "    " + kF});
  EXPECT_EQ(texts[0],
            "  print_line = print_line + IIF(user_pic = '', LEFT(RATE[3] + SPACE(5), 5), "
            "LEFT(TRANSFORM(RATE[3], user_pic), 5))");
  EXPECT_EQ(texts[2],
            "  print_line = print_line + IIF(user_pic = '', LEFT(M->RATE[IX] + SPACE(5), 5), "
            "LEFT(TRANSFORM(M->RATE[IX], user_pic), 5))");
  // A field that is no array element is a memory variable, whatever that byte holds.
  EXPECT_EQ(texts[4],
            "  print_line = print_line + IIF(user_pic = '', LEFT(M->RATE + SPACE(5), 5), "
            "LEFT(TRANSFORM(M->RATE, user_pic), 5))");
}

// A read is written only when the file differs from that of the field before. CUSTOMER is read
// once for NAME and CITY, again after ORDERS has come between, and once more after the undeclared
// NOWHERE. The previous file is carried over from one layout line to the next.
TEST_F(ReportCodeTest, ReferenceReadsFollowThePreviousFile) {
  GenerationContext& c = state.context;
  c.program_proc_prefix = "P_";
  c.declared_files = {{"CUSTOMER", 1, "Customers", 2, "R"},
                      {"ORDERS", 2, "Orders", 1, "S"},
                      {"MAIN", 1, "Main file", 0, "I"}};
  PlaceField(1, 1, 1, CharField("NAME", "CUSTOMER", 10));
  PlaceField(2, 1, 11, CharField("CITY", "CUSTOMER", 10));
  PlaceField(3, 1, 21, CharField("QTY", "ORDERS", 10));
  PlaceField(4, 2, 1, CharField("NAME", "CUSTOMER", 10));
  PlaceField(5, 2, 11, CharField("KEY", "MAIN", 10));
  PlaceField(6, 2, 21, CharField("X", "NOWHERE", 10));
  PlaceField(7, 3, 1, CharField("NAME", "CUSTOMER", 10));
  // The fields are 10 wide and start at columns 1, 11 and 21, so each covers the 9 blanks behind
  // its marker and the expected list needs no text statements.
  auto texts = Pass({kF + std::string(9, ' ') + kF + std::string(9, ' ') + kF,
                     kF + std::string(9, ' ') + kF + std::string(9, ' ') + kF, kF});
  auto read = [](const std::string& call, const std::string& comment) {
    return Listing().L(2, "IF auto_ref").L(4, call, comment).L(2, "ENDIF").L(2, "").lines();
  };
  auto print = [](const std::string& ref, int width = 10) {
    return Expect(2,
                  "print_line = print_line + IIF(user_pic = '', LEFT(" + ref + " + SPACE(" +
                      std::to_string(width) + "), " + std::to_string(width) + "), LEFT(TRANSFORM(" +
                      ref + ", user_pic), " + std::to_string(width) + "))",
                  "Print field D");
  };
  std::vector<std::string> want;
  auto add = [&](const std::vector<std::string>& v) {
    want.insert(want.end(), v.begin(), v.end());
  };
  add(read("DO P_CUSTOMER_s WITH 2, 'RG'", " Get Ref. CUSTOMER Customers"));
  add(print("M->NAME"));
  add(print("M->CITY"));  // same file: no second read
  // ORDERS gets its read although it is also reported as an illegal type of file. The message does
  // not stop the statements from being written.
  add(read("DO P_ORDERS_s WITH 1, 'RG'", " Get Ref. ORDERS Orders"));
  add(print("M->QTY"));
  add(Listing().Print(2));
  add(read("DO P_CUSTOMER_s WITH 2, 'RG'", " Get Ref. CUSTOMER Customers"));
  add(print("M->NAME"));
  add(print("M->KEY"));  // mode "I" is no reference file
  add(print("M->X"));
  add(Listing().Print(2));
  // The undeclared file in between counts as the previous file.
  add(read("DO P_CUSTOMER_s WITH 2, 'RG'", " Get Ref. CUSTOMER Customers"));
  add(print("M->NAME"));
  add(Listing().Print(2));
  EXPECT_EQ(texts, want);
  EXPECT_EQ(errors,
            (std::vector<std::string>{
                "REFERENCE FILE ORDERS FOR PROCESS OF FIELD M->QTY IS AN ILLEGAL TYPE OF FILE",
                "FIELD M->X IS ASSOCIATED WITH FILE NOWHERE WHICH HAS NOT BEEN DECLARED IN THE "
                "PROGRAM DEFINITION"}));
}

// In this dialect the read goes through one procedure, seekrec, which is given the file name as a
// string, instead of a procedure named after the file. A memo is printed with MEMOLINE and has no
// user_pic branch.
TEST_F(ReportCodeTest, NonClipperReferenceReadAndMemo) {
  NonClipper();
  state.context.declared_files = {{"CUSTOMER", 1, "Customers", 2, "R"}};
  // The memo has two faults at once, an undeclared file and a type this dialect cannot handle.
  // Both are reported, the file first, and its print statement is written all the same.
  auto memo = CharField("NOTE", "NOWHERE", 30, "Notes");
  memo.type = "MO";
  // For a memo this value is the number of lines to print. With 1, no continuation loop follows
  // the print call.
  memo.decimals = 1;
  PlaceField(1, 1, 1, CharField("NAME", "CUSTOMER", 10));
  PlaceField(2, 1, 11, memo);
  auto texts = Pass({kF + std::string(9, ' ') + kF});
  Listing want;
  want.L(2, "IF auto_ref")
      .L(4, "DO seekrec WITH 'CUSTOMER',  2, 'RG'", " Get Ref. CUSTOMER Customers")
      .L(2, "ENDIF")
      .L(2, "")
      .L(2,
         "print_line = print_line + IIF(user_pic = '', LEFT(M->NAME + SPACE(10), 10), "
         "LEFT(TRANSFORM(M->NAME, user_pic), 10))",
         "Print field D")
      .L(2, "print_line = print_line + LEFT(MEMOLINE(M->NOTE, 30, 1) + SPACE(30), 30)",
         "Print field Notes")
      .Print(2);
  EXPECT_EQ(texts, want.lines());
  // Both messages for the one field, in order.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "FIELD M->NOTE IS ASSOCIATED WITH FILE NOWHERE WHICH HAS NOT BEEN "
                        "DECLARED IN THE PROGRAM DEFINITION",
                        "Program will be unable to handle memo field M->NOTE defined on report "
                        "layout"}));
}

TEST_F(ReportCodeTest, StatementsBeforeAndAfterPrintInBothDialects) {
  auto f = CharField("NAME", "", 10, "Name");
  // The 7 only ties the field to an entry in field_statements. The generated procedure takes its
  // number from the field's place in the table, so the call is R1rstm_5 and not R1rstm_7.
  f.statement_field = 7;
  source.field_statements = {7};
  state.context.report_proc_prefix = "R1";
  PlaceField(5, 1, 1, f);
  auto texts = Pass({kF});
  Listing want;
  // The first call may set ignore_fld, in which case SPACE(10) takes the place of the value, so
  // whatever follows on the line keeps its column. Clearing user_pic comes after ENDIF, on both
  // paths, so a picture set for this field cannot reach the next one.
  want.L(2, "DO R1rstm_5 WITH 1, ignore_fld", "Processing before print of field Name")
      .ReturnIf(2, "ret_master")
      .L(2, "IF .NOT. ignore_fld")
      .L(4,
         "print_line = print_line + IIF(user_pic = '', LEFT(M->NAME + SPACE(10), 10), "
         "LEFT(TRANSFORM(M->NAME, user_pic), 10))",
         "Print field Name")
      .L(4, "DO R1rstm_5 WITH 2, ignore_fld", "Processing after print of field Name")
      .ReturnIf(4, "ret_master")
      .L(2, "ELSE")
      .L(4, "print_line = print_line + SPACE(10)")
      .L(2, "ENDIF")
      .L(2, "user_pic = ''")
      .Print(2);
  EXPECT_EQ(texts, want.lines());
}

// Here the field number is the first argument of a common procedure, not part of a procedure name,
// and the second argument tells the call before the print (1) from the call after it (2). Only
// these two calls are compared, as entries 0 and 7.
TEST_F(ReportCodeTest, NonClipperStatementsCallRepStm) {
  NonClipper();
  auto f = CharField("NAME", "", 10, "Name");
  f.statement_field = 7;
  source.field_statements = {7};
  PlaceField(5, 1, 1, f);
  auto texts = Pass({kF});
  EXPECT_EQ(texts[0], Expect(2, "DO rep_stm WITH 5, 1, ignore_fld",
                             "Processing before print of field Name")[0]);
  EXPECT_EQ(texts[7], Expect(4, "DO rep_stm WITH 5, 2, ignore_fld",
                             "Processing after print of field Name")[0]);
}

// A field with a total flag adds itself to REPTOT, and a REPTOT field prints a total. In the body
// the statements name a fixed element, but in the totals section they compute the cell from the
// current level, and a printed total is also carried to the next level before it is set to zero.
TEST_F(ReportCodeTest, TotalsInAndOutOfTheTotalsSection) {
  auto amount = CharField("AMOUNT", "", 8, "Amount");
  amount.type = "NU";
  amount.total_flag = 'Y';
  amount.total_element = 3;
  auto total = CharField("REPTOT", "", 8, "Total");
  total.type = "NU";
  total.element = 2;
  auto total_big = total;
  // Only the last two digits of the element go into the name, so 105 gives REPTOT0105.
  total_big.element = 105;
  PlaceField(1, 1, 1, amount);
  PlaceField(2, 2, 1, total);
  PlaceField(3, 4, 1, amount);
  PlaceField(4, 4, 11, total);
  PlaceField(5, 6, 1, total_big);
  auto texts = Pass({kF, kF, "#TOTALS", kF + "         " + kF, "#header", kF});
  const std::string amount_print =
      "print_line = print_line + IIF(user_pic = '', STR(M->AMOUNT, 8, 0), "
      "LEFT(TRANSFORM(M->AMOUNT, "
      "user_pic), 8))";
  Listing body;
  body.L(2, amount_print, "Print field Amount")
      .L(2, "REPTOT[3] = REPTOT[3] + M->AMOUNT", "Add field to report total array")
      .Print(2)
      .L(2,
         "print_line = print_line + IIF(user_pic = '', STR(REPTOT0102, 8, 0), "
         "LEFT(TRANSFORM(REPTOT0102, user_pic), 8))",
         "Print field Total")
      .L(2, "REPTOT0102 = 0", "Zeroise total")
      .Print(2);
  EXPECT_EQ(Band(4100, 5000), body.lines());
  // The levels lie one after another in a single array, rep_elm cells each. With rep_elm 3 and
  // total_lev 2, element 2 is cell (2 - 1) * 3 + 2 = 5, and the next level's cell is 2 * 3 + 2 =
  // 8.
  const std::string cell = "REPTOT[((total_lev - 1) * rep_elm) + 2]";
  Listing totals;
  totals.L(2, amount_print, "Print field Amount")
      .L(2,
         "REPTOT[((total_lev - 1) * rep_elm) + 3] = REPTOT[((total_lev - 1) * rep_elm) + 3] + "
         "M->AMOUNT",
         "Cross total report total")
      .Text(2, "  ")
      .L(2,
         "print_line = print_line + IIF(user_pic = '', STR(" + cell + ", 8, 0), LEFT(TRANSFORM(" +
             cell + ", user_pic), 8))",
         "Print field Total")
      .L(2, "IF total_lev < max_total")
      .L(4, "REPTOT[(total_lev * rep_elm) + 2] = REPTOT[(total_lev * rep_elm) + 2] + " + cell,
         "Add total to next level")
      .L(2, "ENDIF")
      .L(2, cell + " = 0", "Zeroise total")
      .Print(2);
  EXPECT_EQ(Band(12100, 13000), totals.lines());
  // In the header a total is printed but not zeroised; 105 keeps its last two digits.
  Listing header;
  header
      .L(2,
         "print_line = print_line + IIF(user_pic = '', STR(REPTOT0105, 8, 0), "
         "LEFT(TRANSFORM(REPTOT0105, user_pic), 8))",
         "Print field Total")
      .Print(2);
  EXPECT_EQ(Band(10100, 11000), header.lines());
  // The amount's total element 3 is the highest one counted. Element 105, printed in the header,
  // does not raise it.
  EXPECT_EQ(state.context.highest_total_element, 3);
  // AMOUNT is printed twice but listed once, and the REPTOT fields are not listed.
  EXPECT_TRUE(state.temporary_fields == std::vector<std::string>{"AMOUNT"});
  // The three bands together hold as many statements as the whole pass, so nothing was written
  // outside them.
  EXPECT_EQ(texts.size(), body.lines().size() + totals.lines().size() + header.lines().size());
}

TEST_F(ReportCodeTest, MemoContinuationForTwoMemos) {
  auto memo = [](const std::string& name, int width, int count) {
    auto f = CharField(name, "", width, name);
    f.type = "MO";
    f.decimals = count;
    return f;
  };
  PlaceField(1, 1, 1, memo("NOTE1", 30, 3));
  PlaceField(2, 1, 40, memo("NOTE2", 20, 5));
  PlaceField(3, 3, 1, memo("ONE", 10, 1));
  // A count of 120 gives a loop without an upper bound, governed by MLCOUNT alone. It stands on
  // the last layout line, so its continuation has to be written when the pass ends.
  PlaceField(4, 4, 5, memo("LONG", 10, 120));
  auto texts = Pass({kF + std::string(38, ' ') + kF, "next", kF, "    " + kF});
  Listing want;
  // In the loop, print_line is padded or cut to the column before each memo: 0 for column 1 and 39
  // for column 40. NOTE1 fills 30 columns, so 9 blanks bring the line up to NOTE2.
  want.L(2, "print_line = print_line + LEFT(MEMOLINE(M->NOTE1, 30, 1) + SPACE(30), 30)",
         "Print field NOTE1")
      .Text(2, std::string(9, ' '))  // columns 31-39
      .L(2, "print_line = print_line + LEFT(MEMOLINE(M->NOTE2, 20, 1) + SPACE(20), 20)",
         "Print field NOTE2")
      .Print(2)
      .L(2, "")
      .L(2, "memo = 2")
      .L(2, "DO WHILE memo <= 5 .AND. ;")
      .L(2, "        (memo <= MLCOUNT(M->NOTE1, 30) .OR. ;")
      .L(2, "         memo <= MLCOUNT(M->NOTE2, 20))")
      .L(4, "print_line = LEFT(print_line + SPACE(0), 0)")
      .L(4, "print_line = print_line + LEFT(MEMOLINE(M->NOTE1, 30, memo) + SPACE(30), 30)")
      .L(4, "print_line = LEFT(print_line + SPACE(39), 39)")
      .L(4, "print_line = print_line + LEFT(MEMOLINE(M->NOTE2, 20, memo) + SPACE(20), 20)")
      .L(4, "DO prt_line")
      .ReturnIf(4, "stop_prt .OR. abort_print")
      .L(4, "memo = memo + 1")
      .L(2, "ENDDO")
      .Text(2, "next")
      .Print(2)
      // A memo of one line is not continued.
      .L(2, "print_line = print_line + LEFT(MEMOLINE(M->ONE, 10, 1) + SPACE(10), 10)",
         "Print field ONE")
      .Print(2)
      .Text(2, "    ")
      .L(2, "print_line = print_line + LEFT(MEMOLINE(M->LONG, 10, 1) + SPACE(10), 10)",
         "Print field LONG")
      .Print(2)
      // 99 lines or more: no bound; continued after the last layout line.
      .L(2, "")
      .L(2, "memo = 2")
      .L(2, "DO WHILE (memo <= MLCOUNT(M->LONG, 10))")
      .L(4, "print_line = LEFT(print_line + SPACE(4), 4)")
      .L(4, "print_line = print_line + LEFT(MEMOLINE(M->LONG, 10, memo) + SPACE(10), 10)")
      .L(4, "DO prt_line")
      .ReturnIf(4, "stop_prt .OR. abort_print")
      .L(4, "memo = memo + 1")
      .L(2, "ENDDO");
  EXPECT_EQ(texts, want.lines());
}

TEST_F(ReportCodeTest, MissingTableEntryIsReportedAndSkipsOneColumn) {
  PlaceField(1, 1, 3, CharField("A", "", 2));
  // The marker in column 2 is reported and passed over with no text in its place. The field at
  // column 3 is 2 wide and covers the first "z" in column 4, so only the "z" in column 5 is
  // printed.
  auto texts = Pass({"x" + kF + kF + "zz"});
  // Column 2 has no entry; column 3 is field 1 covering columns 3-4.
  Listing want;
  want.Text(2, "x")
      .L(2,
         "print_line = print_line + IIF(user_pic = '', LEFT(M->A + SPACE(2), 2), "
         "LEFT(TRANSFORM(M->A, user_pic), 2))",
         "Print field D")
      .Text(2, "z")
      .Print(2);
  EXPECT_EQ(texts, want.lines());
  EXPECT_EQ(errors, std::vector<std::string>{
                        "UNABLE TO FIND THE FIELD DEFINED AT LINE 1, COLUMN 2 ON THE REPORT"});
}

// The scan has to move on by at least one column, as a step of 0 would leave it on the same
// marker. The "b" in column 2 is therefore read as text and follows the field's two entries.
TEST_F(ReportCodeTest, AFieldOfWidthZeroCoversOneColumn) {
  PlaceField(1, 1, 1, CharField("A", "", 0));
  auto texts = Pass({kF + "b"});
  EXPECT_EQ(texts[2], "  print_line = print_line + \"b\"");
}

TEST_F(ReportCodeTest, ARecordNumberOfZeroIsARunTimeError) {
  PlaceField(1, 1, 1, CharField("A", "", 1));
  // Overwrites the entry of the field just placed, so PlaceField has to run first.
  state.table.record[0] = 0;
  try {
    Pass({kF});
    // Reached only when Pass returns normally. Without it the test would succeed even if no error
    // was thrown.
    FAIL() << "no run-time error";
  } catch (const platform::RunTimeError& e) {
    EXPECT_EQ(e.number(), platform::kBadRecordNumber);
  }
}

// A section line is recognised in any mix of capitals and by how it begins, so "#Footer anything"
// and "#FOOTERS" open the same section, and "#BODY" returns to the body, where writing goes on
// after b1. A line such as "#Nothing" names no section and is printed as text in the current one.
TEST_F(ReportCodeTest, SectionsKeepTheirOwnBands) {
  auto texts = Pass({"b1", "#Footer anything", "f1", "#BODY", "b2", "#FOOTERS", "f2", "#Nothing",
                     "#TOTAL", "t1"});
  EXPECT_EQ(Band(4100, 5000), Listing().Text(2, "b1").Print(2).Text(2, "b2").Print(2).lines());
  EXPECT_EQ(
      Band(11100, 12000),
      Listing().Text(2, "f1").Print(2).Text(2, "f2").Print(2).Text(2, "#Nothing").Print(2).lines());
  EXPECT_EQ(Band(12100, 13000), Listing().Text(2, "t1").Print(2).lines());
  // Counts the layout lines of the footer, f1, f2 and #Nothing, not the statements written for
  // them.
  EXPECT_EQ(state.footer_lines, 3);
  // Each layout line here moves its section's counter by 5: two lines take the body from 4100 to
  // 4110, three take the footer from 11100 to 11115, and one takes the totals to 12105. The header
  // got no line and stays at its start.
  EXPECT_EQ(state.Counter(Section::kBody), 4110);
  EXPECT_EQ(state.Counter(Section::kFooter), 11115);
  EXPECT_EQ(state.Counter(Section::kTotals), 12105);
  EXPECT_EQ(state.Counter(Section::kHeader), 10100);
}

// Neighbouring "~" lines belong to one loop, and the first line without the mark, or a section
// line, closes it. The mark itself prints as a blank, which keeps the rest of the line in its
// columns. The generated code saves the record number before the search and goes back to it
// afterwards, so the loop does not leave the file at another record.
TEST_F(ReportCodeTest, ReportLoopsWithAndWithoutKeys) {
  state.context.declared_files = {{"CUSTOMER", 1, "Customers", 2, "R"}};
  // The map is keyed by loop number, counted from 1 in layout order. With order 0 and this file,
  // the search is written with the variable order_num instead of a fixed number.
  source.loops[1] = {"CUSTOMER", 0};
  auto texts = Pass({"~A", "~B", "plain", "~C", "#FOOTER"});
  Listing want;
  want.L(2, "", "Report Loop Number 1")
      .L(2, "loop_rec1 = r_CUSTOMER", "Store record number")
      .L(2, "DO CUSTOMER_s WITH order_num, 'RG'", "Search database CUSTOMER")
      .L(2, "IF seek_stat = 1")
      .L(4, "DO CUSTOMER_s WITH 0,'RR'", "Nearest returned, Get record")
      .L(2, "ENDIF")
      .L(2, "IF seek_stat <> 4")
      .L(4, "stop_loop = .f.")
      .L(4, "DO WHILE (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. abort_print)",
         "Loop on file CUSTOMER")
      .Text(6, " A")
      .Print(6)
      .Text(6, " B")
      .Print(6)
      .L(6, "DO CUSTOMER_s WITH order_num, 'RN'", "Get next record from database CUSTOMER")
      .L(6, "IF seek_stat = 4")
      .L(8, "stop_loop = .t.")
      .L(6, "ENDIF")
      .L(4, "ENDDO")
      .L(2, "ENDIF")
      .L(2, "IF loop_rec1 > 0")
      .L(4, "r_CUSTOMER = loop_rec1")
      .L(4, "DO CUSTOMER_s WITH 0, 'RR'")
      .L(2, "ENDIF")
      .L(2, "")
      .Text(2, "plain")
      .Print(2)
      // Loop 2 has no key: no file and order 0.
      .L(2, "", "Report Loop Number 2")
      .L(2, "loop_rec2 = r_", "Store record number")
      .L(2, "DO _s WITH 0, 'RG'", "Search database ")
      .L(2, "IF seek_stat = 1")
      .L(4, "DO _s WITH 0,'RR'", "Nearest returned, Get record")
      .L(2, "ENDIF")
      .L(2, "IF seek_stat <> 4")
      .L(4, "stop_loop = .f.")
      .L(4, "DO WHILE (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. abort_print)",
         "Loop on file ")
      .Text(6, " C")
      .Print(6)
      .L(6, "DO _s WITH 0, 'RN'", "Get next record from database ")
      .L(6, "IF seek_stat = 4")
      .L(8, "stop_loop = .t.")
      .L(6, "ENDIF")
      .L(4, "ENDDO")
      .L(2, "ENDIF")
      .L(2, "IF loop_rec2 > 0")
      .L(4, "r_ = loop_rec2")
      .L(4, "DO _s WITH 0, 'RR'")
      .L(2, "ENDIF")
      .L(2, "");
  EXPECT_EQ(texts, want.lines());
  // The loop closed in the body, before the footer section began.
  EXPECT_EQ(Band(4100, 5000), want.lines());
  // A loop without an entry is reported twice, once for the missing details and once for its empty
  // file name, but its statements are written all the same.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "REPORT LOOP NO. 2 - DETAILS NOT FOUND",
                        "FILE  SPECIFIED FOR REPORT LOOP 2 HAS NOT BEEN INCLUDED IN THE PROGRAM"}));
  // Indexed from 0, so loop 1 is entry 0 and loop 2 is entry 1.
  EXPECT_EQ(state.context.loop_used[0], 1);
  EXPECT_EQ(state.context.loop_used[1], 1);
  EXPECT_EQ(state.context.loop_used[2], 0);
}

// The statements before the loop may set stop_loop, so it is cleared ahead of them and the whole
// search stands inside an IF that tests it. The read of the next record stays outside the IF on
// ignore_rec, because otherwise a locked or ignored record would never be left behind.
TEST_F(ReportCodeTest, ReportLoopWithStatementsAndLocking) {
  state.context.declared_files = {{"MAIN", 1, "Main", 4, "R"}, {"ORDERS", 1, "Orders", 5, "I"}};
  state.context.record_locking = "Y";
  state.context.report_proc_prefix = "R1";
  source.loops[1] = {"ORDERS", 0};
  // Each pair is a loop number and a kind: 1 writes the call before the loop starts (R1brls_1), 2
  // the call before each record is printed (R1brlp_1).
  source.loop_statements = {{1, 1}, {1, 2}};
  auto texts = Pass({"~A"});
  Listing want;
  want.L(2, "", "Report Loop Number 1")
      .L(2, "loop_rec1 = r_ORDERS", "Store record number")
      .L(2, "stop_loop = .f.")
      .L(2, "DO R1brls_1", "Statements before report loop 1 starts")
      .ReturnIf(2, "ret_master")
      .L(2, "IF (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. abort_print)")
      .L(4, "DO ORDERS_s WITH 5, 'RG'", "Search database ORDERS")
      .L(4, "IF seek_stat = 1")
      .L(6, "DO ORDERS_s WITH 0,'RR'", "Nearest returned, Get record")
      .L(4, "ENDIF")
      .L(4, "IF seek_stat <> 4")
      .L(6, "stop_loop = .f.")
      .L(6, "DO WHILE (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. abort_print)",
         "Loop on file ORDERS")
      .L(8, "ignore_rec = IIF (seek_stat = 5, .t., .f.)", "Ignore record if locked")
      .L(8, "DO R1brlp_1", "Statements before report loop 1 record printed")
      .ReturnIf(8, "ret_master")
      .L(8,
         "IF (.NOT. ignore_rec) .AND. (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. "
         "abort_print)")
      .Text(10, " A")
      .Print(10)
      .L(8, "ENDIF")
      .L(8, "DO ORDERS_s WITH 5, 'RN'", "Get next record from database ORDERS")
      .L(8, "IF seek_stat = 4")
      .L(10, "stop_loop = .t.")
      .L(8, "ENDIF")
      .L(6, "ENDDO")
      .L(4, "ENDIF")
      .L(2, "ENDIF")
      .L(2, "IF loop_rec1 > 0")
      .L(4, "r_ORDERS = loop_rec1")
      .L(4, "DO ORDERS_s WITH 0, 'RR'")
      .L(2, "ENDIF")
      .L(2, "");
  EXPECT_EQ(texts, want.lines());
}

TEST_F(ReportCodeTest, NonClipperLoopWithLockingOnly) {
  NonClipper();
  // The file is declared with order 5, but the loop entry below names order 2, and 2 is what both
  // the search and the next read use.
  state.context.declared_files = {{"ORDERS", 1, "Orders", 5, ""}};
  state.context.record_locking = "Y";
  source.loops[1] = {"ORDERS", 2};
  auto texts = Pass({"~A"});
  Listing want;
  // Without loop statements there is no outer IF, and the test before printing shrinks to
  // ignore_rec alone, since nothing between the loop head and the print can set the stop flags.
  want.L(2, "", "Report Loop Number 1")
      .L(2, "loop_rec1 = r_ORDERS", "Store record number")
      .L(2, "DO seekrec WITH 'ORDERS',  2, 'RG'", "Search database ORDERS")
      .L(2, "IF seek_stat = 1")
      .L(4, "DO seekrec WITH 'ORDERS', 0,'RR'", "Nearest returned, Get record")
      .L(2, "ENDIF")
      .L(2, "IF seek_stat <> 4")
      .L(4, "stop_loop = .f.")
      .L(4, "DO WHILE (.NOT. stop_loop) .AND. (.NOT. stop_prt) .AND. (.NOT. abort_print)",
         "Loop on file ORDERS")
      .L(6, "ignore_rec = IIF (seek_stat = 5, .t., .f.)", "Ignore record if locked")
      .L(6, "IF .NOT. ignore_rec")
      .Text(8, " A")
      .Print(8)
      .L(6, "ENDIF")
      .L(6, "DO seekrec WITH 'ORDERS',  2, 'RN'", "Get next record from database ORDERS")
      .L(6, "IF seek_stat = 4")
      .L(8, "stop_loop = .t.")
      .L(6, "ENDIF")
      .L(4, "ENDDO")
      .L(2, "ENDIF")
      .L(2, "IF loop_rec1 > 0")
      .L(4, "r_ORDERS = loop_rec1")
      .L(4, "DO seekrec WITH 'ORDERS', 0, 'RR'")
      .L(2, "ENDIF")
      .L(2, "");
  EXPECT_EQ(texts, want.lines());
}

TEST_F(ReportCodeTest, MoreThanTenLoopsAreGeneratedWithoutOverflow) {
  std::vector<std::string> layout;
  // Each "y" line closes the loop opened by the "~x" before it. Without it the 24 lines would form
  // one single loop.
  for (int i = 0; i < 12; ++i) {
    layout.push_back("~x");
    layout.push_back("y");
  }
  Pass(layout);
  EXPECT_EQ(state.loop.started, 12);
  for (int f : state.context.loop_used) EXPECT_EQ(f, 1);
  // None of the 12 loops has an entry, so each gives two messages. Loop 12 follows 11 * 2 = 22
  // others, which puts its first message at index 22.
  EXPECT_EQ(errors.size(), 24u);
  EXPECT_EQ(errors[22], "REPORT LOOP NO. 12 - DETAILS NOT FOUND");
}

TEST_F(ReportCodeTest, MemoBeforeALoopEndAndTheLoopBeforeASection) {
  auto memo = CharField("NOTE", "", 10, "N");
  memo.type = "MO";
  memo.decimals = 2;
  // The "~" takes column 1, so the field marker behind it is in column 2.
  PlaceField(1, 1, 2, memo);
  source.loops[1] = {"", 0};
  auto texts = Pass({"~" + kF, "#HEADER", "h"});
  // The memo continuation comes inside the loop, before the loop's end.
  auto enddo_memo = std::find(texts.begin(), texts.end(), "      ENDDO");
  auto next_read = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find("'RN'") != std::string::npos;
  });
  ASSERT_NE(enddo_memo, texts.end());
  ASSERT_NE(next_read, texts.end());
  EXPECT_LT(enddo_memo, next_read);
  EXPECT_EQ(Band(10100, 11000), Listing().Text(2, "h").Print(2).lines());
}

// A quote at either end leaves no empty literal beside CHR(39), and neighbouring quotes give
// neighbouring terms. Only a wholly empty text gives ''.
TEST(SingleQuotedTest, QuotesBecomeCharacterCodes) {
  EXPECT_EQ(SingleQuoted("EPSON FX"), "'EPSON FX'");
  EXPECT_EQ(SingleQuoted(""), "''");
  EXPECT_EQ(SingleQuoted("O'NEIL"), "'O' + CHR(39) + 'NEIL'");
  EXPECT_EQ(SingleQuoted("'"), "CHR(39)");
  EXPECT_EQ(SingleQuoted("A''"), "'A' + CHR(39) + CHR(39)");
}

TEST(ChrTermsTest, ShortSequencesArePaddedWithCodeZero) {
  // The literal is split because a hex escape takes in every hex digit that follows, and "E" is
  // one.
  EXPECT_EQ(ChrTerms("\x1B"
                     "E",
                     4),
            "CHR(27)+CHR(69)+CHR(0)+CHR(0)");
  EXPECT_EQ(ChrTerms("", 2), "CHR(0)+CHR(0)");
  // A sequence longer than the count is cut, here to its first 4 bytes.
  EXPECT_EQ(ChrTerms("ABCDEF", 4), "CHR(65)+CHR(66)+CHR(67)+CHR(68)");
  // The byte must be read as unsigned, since a signed char would give -1 instead of 255.
  EXPECT_EQ(ChrTerms("\xFF", 1), "CHR(255)");
}

TEST_F(ReportCodeTest, TheTemporaryFieldListIsBounded) {
  PlaceField(1, 1, 1, CharField("NEWTEMP", "", 3));
  // The list starts out full of another name, so a size check alone would miss an entry being
  // overwritten. The last element is compared as well.
  state.temporary_fields.assign(kMaxTemporaryFields, "OTHER");
  // The pass has to be begun before a line is handed over, since the lines are given to the
  // generator directly here and not through Pass.
  Code().BeginLayoutPass();
  Code().GenerateLine(1, "\xB2");
  EXPECT_EQ(state.temporary_fields.size(), kMaxTemporaryFields);
  EXPECT_EQ(state.temporary_fields.back(), "OTHER");
}

// Every sample breaks one rule, so the number of faults shows which checks fired. The sound
// program holds the awkward cases: a condition continued after ";", an early RETURN inside a
// block, a bracket and a quote within literals, and a remark after "&&".
TEST(FormFaultsTest, FindsUnbalancedBlocksQuotesAndBrackets) {
  using testing::FormFaults;
  const std::vector<std::string> good = {"PROCEDURE a",
                                         "  IF x",
                                         "    RETURN",
                                         "  ELSE",
                                         "    DO WHILE y .AND. ;",
                                         "            (z)",
                                         "    ENDDO",
                                         "  ENDIF",
                                         "  x = \"(\" + '\"'  &&c",
                                         "  RETURN",
                                         "*****"};
  EXPECT_EQ(FormFaults(good), std::vector<std::string>{});
  // The RETURN falls inside the IF that is still open, so it does not count as the end of the
  // procedure and a second fault is added.
  EXPECT_EQ(FormFaults({"PROCEDURE a", "  IF x", "  RETURN"}).size(), 2u);  // open IF, no RETURN
  EXPECT_EQ(FormFaults({"PROCEDURE a", "  x = \"abc", "  RETURN"}).size(), 1u);
  EXPECT_EQ(FormFaults({"PROCEDURE a", "  x = LEFT(a, 2))", "  RETURN"}).size(), 1u);
  EXPECT_EQ(FormFaults({"PROCEDURE a", "  NEXT", "  RETURN"}).size(), 1u);
  // The first procedure has no RETURN before the next one begins, while the second is complete,
  // which leaves one fault.
  EXPECT_EQ(FormFaults({"PROCEDURE a", "  x = 1", "PROCEDURE b", "  RETURN"}).size(), 1u);
}

}  // namespace
}  // namespace morvan::rptmake
