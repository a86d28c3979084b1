/*
 * Checks the fixed program text written around a report's layout lines: the start and end of
 * rfields, and the body, header, footer and totals procedures. A test fills state, and source
 * where the dictionary matters, calls one writer through Code(), and compares whole listings or
 * bands of line numbers. Tests of CloseProcedures run Pass first, because the sections and lines
 * it takes in decide which procedures are written. They then clear written, so that the bands hold
 * only the closing output while the counters in state stay advanced.
 */
#include "rptmake/report_code.h"
#include "rptmake/testing/report_code_test_support.h"

namespace morvan::rptmake {
namespace {

using testing::CharField;
using testing::Expect;
using testing::Listing;
using testing::ReportCodeTest;

// Has to equal the default separator in GenerationState; changing only one of them makes the
// listings differ.
const std::string kSeparator(79, '*');

// The lines that end a procedure: an empty line, RETURN and the separator.
std::vector<std::string> ProcedureEnd() {
  return Listing().L(2, "").L(2, "RETURN").L(0, kSeparator).lines();
}

// Control sequences come out as CHR() sums padded with CHR(0), to four codes for the pitches and
// to eight for the others. "\x1BP" thus becomes 27, 80, 0, 0, and the expand sequences, left unset
// here, become eight zeros.
TEST_F(ReportCodeTest, RfieldsHeadWithPrinterAndPage) {
  state.info = {"SALES", "EPSON FX", 66, 60, 13.2f};
  state.header.line_width = 132;
  state.printer.normal_pitch = "\x1BP";
  state.printer.characters_per_inch = 10;
  state.printer.compressed_pitch = "\x0F";
  // The literal is split because E is a hexadecimal digit: "\x1BE" would be read as one escape.
  // The same holds for F below, but not for P or the minus sign.
  state.printer.bold_on =
      "\x1B"
      "E";
  state.printer.bold_off =
      "\x1B"
      "F";
  state.printer.underline_on = "\x1B-1";
  state.printer.underline_off = "\x1B-0";
  Code().WriteRfieldsHead();
  const std::string z8 = "CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)";
  Listing want;
  want.L(0, "")
      .L(0, kSeparator)
      .L(0, "PROCEDURE rfields", "Set report fields")
      .L(2, "")
      .L(2, "EXTERN ask_dest, end_rep, prt_line, match")
      .L(2, "")
      .L(2, "PUBLIC p_type, page_lth, prt_lines, page_width, rep_width")
      .L(2, "PUBLIC lines_prt, stop_prt, abort_print, any_print, print_page")
      .L(2, "PUBLIC cpi_1, p_pitch1, p_pitch2")
      .L(2, "PUBLIC bold_on, bold_off, under_on, under_off, expand_on, expand_off")
      .L(2, "PUBLIC print_file, ignore_rec, print_line, ignore_lne, ignore_fld")
      .L(2, "PUBLIC stop_loop, repin_prog")
      .L(2, "")
      .L(2, "p_type = 'EPSON FX'", "Printer type")
      .L(2, "page_lth = 66", "Form length")
      .L(2, "prt_lines = 60", "No. of lines to be printed per page")
      .L(2, "page_width = 13.2", "Paper width in inches")
      .L(2, "rep_width = 132", "Defined line width from report definition")
      .L(2, "lines_prt = 0")
      .L(2, "stop_prt = .f.")
      .L(2, "abort_print = .f.")
      .L(2, "any_print = .f.")
      .L(2, "print_file = ''")
      .L(2, "print_line = ''")
      .L(2, "ignore_rec = .f.")
      .L(2, "ignore_lne = .f.")
      .L(2, "ignore_fld = .f.")
      .L(2, "stop_loop = .f.")
      .L(2, "repin_prog = .f.")
      .L(2, "")
      .L(2, "cpi_1 = 10", "No. of characters per inch in normal pitch")
      .L(2, "p_pitch1 = CHR(27)+CHR(80)+CHR(0)+CHR(0)",
         "Escape sequence to set printer into normal pitch")
      .L(2, "p_pitch2 = CHR(15)+CHR(0)+CHR(0)+CHR(0)",
         "Escape sequence to set printer into compressed pitch")
      .L(2, "bold_on = CHR(27)+CHR(69)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)")
      .L(2, "bold_off = CHR(27)+CHR(70)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)")
      .L(2, "under_on = CHR(27)+CHR(45)+CHR(49)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)")
      .L(2, "under_off = CHR(27)+CHR(45)+CHR(48)+CHR(0)+CHR(0)+CHR(0)+CHR(0)+CHR(0)")
      .L(2, "expand_on = " + z8)
      .L(2, "expand_off = " + z8)
      .L(2, "");
  EXPECT_EQ(Texts(), want.lines());
  EXPECT_EQ(Lines().front(), "61000 ");
  EXPECT_EQ(Lines()[1].substr(0, 5), "61001");
  // The head leaves the next free number in rfields_tail, which is where WriteRfieldsTail goes on.
  EXPECT_EQ(state.rfields_tail, 61000 + static_cast<long>(Lines().size()));
}

TEST_F(ReportCodeTest, RfieldsHeadNonClipperHasNoExtern) {
  NonClipper();
  Code().WriteRfieldsHead();
  auto t = Texts();
  // The EXTERN line and the empty line after it are both gone, so the first PUBLIC line moves from
  // index 6 to index 4.
  EXPECT_EQ(t[4], "  PUBLIC p_type, page_lth, prt_lines, page_width, rep_width");
  EXPECT_EQ(t[12], Expect(2, "page_lth = 0", "Form length")[0]);
  EXPECT_EQ(t[14], Expect(2, "page_width = 0", "Paper width in inches")[0]);
}

// The procedures of a report with layout lines in every section.
TEST_F(ReportCodeTest, ClosingEverySectionClipper) {
  // The prefix is put before the generated procedure names, and also before the name in the call
  // DO R1footer, so the two must agree.
  state.context.report_proc_prefix = "R1";
  state.context.parameter_word = "PARAMETERS";
  Pass({"b", "#FOOTER", "f1", "f2", "#TOTAL", "t", "#HEADER", "h"});
  // Drops what Pass wrote. The line numbers it used up remain counted in state.
  written.Clear();
  Code().CloseProcedures();
  EXPECT_EQ(state.context.has_footer, 1);
  EXPECT_EQ(state.context.has_totals, 1);

  // The generated loop fills up the page: with lines_prt at 50 and prt_lines at 60, i runs from 51
  // to 60 and prt_line is called ten times. PRIVATE i matters because the header calls this
  // procedure while holding a count in its own i, which would otherwise be overwritten.
  Listing footer;
  footer.L(0, "PROCEDURE R1footer", "Print report footer")
      .L(2, "PRIVATE i")
      .L(2, "")
      .L(2, "i = lines_prt")
      .L(2, "lines_prt = 0")
      .L(2, "print_line = ''")
      .L(2, "FOR i = i + 1 TO prt_lines")
      .L(4, "DO prt_line")
      .L(2, "NEXT");
  EXPECT_EQ(Band(11000, 11100), footer.lines());
  // Footer layout starts at 11100, so finding the whole ending from 11110 on shows that it is
  // numbered behind the two footer lines and cannot sort in among them.
  EXPECT_EQ(Band(11110, 11200), ProcedureEnd());

  Listing body;
  body.L(0, "")
      .L(0, kSeparator)
      .L(0, "PROCEDURE R1body", "Print report body")
      .L(0, "")
      .L(2, "any_print = .t.");
  EXPECT_EQ(Band(3000, 4100), body.lines());
  EXPECT_EQ(Band(4105, 4200), ProcedureEnd());

  // The description is looked up by a built name: for total_lev 1, desc_name is 't_desc1' and the
  // macro & reads the variable of that name. LTRIM is needed because STR pads the number to ten
  // places.
  Listing totals;
  totals.L(0, "")
      .L(0, kSeparator)
      .L(0, "PROCEDURE R1totals", "Print total lines")
      .L(2, "PARAMETERS total_lev")
      .L(2, "PRIVATE i, desc_name, total_desc, total_name")
      .L(2, "")
      .L(2, "desc_name = 't_desc' + LTRIM(STR(total_lev, 10, 0))")
      .L(2, "total_desc = &desc_name", "Set total description")
      .L(2, "")
      .ReturnIf(2, "abort_print")
      .L(2, "");
  EXPECT_EQ(Band(12000, 12100), totals.lines());

  // The header first finishes the previous page, if there was one. It saves lines_prt in i before
  // calling the footer, since the footer resets lines_prt to 0. The 2 in this listing matches the
  // two footer lines: when a page starts with lines_prt at 2 and prt_lines is 60, the footer's
  // loop can run at most from 3 to 60, which leaves two lines for the footer itself.
  Listing header;
  header.L(0, "")
      .L(0, kSeparator)
      .L(0, "PROCEDURE R1header", "Print report header lines")
      .L(2, "PRIVATE i")
      .L(2, "")
      .L(2, "IF print_page = 0 .AND. print_file = std_text[5]")
      .L(4, "SET COLOR TO &c_screen")
      .L(4, "@ 0,0 CLEAR")
      .L(2, "ELSE")
      .L(4, "IF print_page <> 0")
      .L(6, "i = lines_prt")
      .L(6, "DO R1footer")
      .ReturnIf(6, "ret_master")
      .L(6, "i = i + (lines_prt - 2)")
      .L(6, "print_line = ''")
      .L(6, "FOR i = i + 1 TO page_lth")
      .L(8, "lines_prt = 0")
      .L(8, "DO prt_line")
      .L(6, "NEXT")
      .ReturnIf(6, "abort_print")
      .L(6, "IF print_file = std_text[5]")
      .L(8, "qt_text = std_text[16]")
      .L(8, "DO ask")
      .L(8, "IF exit_req .OR. reply_out = std_text[17]")
      .L(10, "stop_prt = .t.")
      .L(10, "RETURN")
      .L(8, "ENDIF")
      .L(8, "@ 0,0 CLEAR")
      .L(6, "ENDIF")
      .L(4, "ENDIF")
      .L(2, "ENDIF")
      .L(2, "lines_prt = 2")
      .L(2, "print_page = print_page + 1")
      .L(2, "");
  EXPECT_EQ(Band(10000, 10100), header.lines());
  EXPECT_EQ(Band(10105, 10200), ProcedureEnd());
}

// Section markers without layout lines under them do not count as sections, so both flags stay 0
// and neither procedure is written.
TEST_F(ReportCodeTest, ClosingWithoutFooterOrTotalsNonClipper) {
  NonClipper();
  Pass({"b", "#FOOTER", "#TOTAL", "#HEADER"});
  written.Clear();
  Code().CloseProcedures();
  EXPECT_EQ(state.context.has_footer, 0);
  EXPECT_EQ(state.context.has_totals, 0);
  EXPECT_TRUE(Band(11000, 12000).empty());
  EXPECT_TRUE(Band(12000, 13000).empty());
  auto header = Band(10000, 10100);
  EXPECT_EQ(header[5], "  IF print_page = 0 .AND. print_file = std_text(5)");
  // With no footer, the call to it, the ret_master check and the correction of i are left out, so
  // print_line follows the saved count directly.
  EXPECT_EQ(header[10], "      i = lines_prt");
  EXPECT_EQ(header[11], "      print_line = ''");
  // FOR becomes a DO WHILE with the same range: i is raised once before the first test and again
  // at the end of each pass.
  EXPECT_EQ(header[12], "      i = i + 1");
  EXPECT_EQ(header[13], "      DO WHILE i <= page_lth");
  EXPECT_EQ(header[14], "        lines_prt = 0");
  EXPECT_EQ(header[15], "        DO prt_line");
  EXPECT_EQ(header[16], "        i = i + 1");
  EXPECT_EQ(header[17], "      ENDDO");
  EXPECT_EQ(header[22], "        qt_text = std_text(16)");
  // Counted from the end, as the last three fixed lines are this one, the page count and an empty
  // line. The value is 0 because no footer lines need room.
  EXPECT_EQ(header[header.size() - 3], "  lines_prt = 0");
  // The header has no layout lines: its end follows at 10100.
  EXPECT_EQ(Band(10100, 10200), ProcedureEnd());
}

// No prefix is set, so the procedure is plainly named footer.
TEST_F(ReportCodeTest, NonClipperFooterLoopsWithDoWhile) {
  NonClipper();
  Pass({"#FOOTER", "f"});
  written.Clear();
  Code().CloseProcedures();
  Listing footer;
  footer.L(0, "PROCEDURE footer", "Print report footer")
      .L(2, "PRIVATE i")
      .L(2, "")
      .L(2, "i = lines_prt")
      .L(2, "lines_prt = 0")
      .L(2, "print_line = ''")
      .L(2, "i = i + 1")
      .L(2, "DO WHILE i <= prt_lines")
      .L(4, "DO prt_line")
      .L(4, "i = i + 1")
      .L(2, "ENDDO");
  EXPECT_EQ(Band(11000, 11100), footer.lines());
}

TEST_F(ReportCodeTest, EmptyLayoutStillHasBodyAndHeader) {
  Pass({});
  written.Clear();
  Code().CloseProcedures();
  // No layout line has used a number, so the ending starts at the first layout number, 4100.
  EXPECT_EQ(Band(4100, 4200), ProcedureEnd());
  // The upper bound of a band is exclusive: 3000 to 3004 are the five fixed lines of the body.
  EXPECT_EQ(Band(3000, 3005).size(), 5u);
  EXPECT_FALSE(Band(10000, 10100).empty());
}

TEST_F(ReportCodeTest, RfieldsTailDeclaresTemporaryFields) {
  // Stands for a head that ended at 61049; the tail must start exactly here.
  state.rfields_tail = 61050;
  // Names long enough to split the PUBLIC line.
  for (int i = 1; i <= 9; ++i) state.temporary_fields.push_back("TEMPFIELD" + std::to_string(i));
  state.temporary_fields.push_back("WHEN");
  state.temporary_fields.push_back("RATES");
  state.temporary_fields.push_back("NOTINDICT");
  // The dictionary type picks the starting value: NU gives 0, DA an empty date and LG .Y., while a
  // name without an entry gets an empty string. The 'Y' of RATES makes it an array of 12.
  source.dictionary["TEMPFIELD1"] = {"NU", 'N', 0};
  source.dictionary["WHEN"] = {"DA", 'N', 0};
  source.dictionary["RATES"] = {"NU", 'Y', 12};
  source.dictionary["TEMPFIELD2"] = {"LG", 'N', 0};
  Code().WriteRfieldsTail();
  Listing want;
  want.L(2,
         "PUBLIC TEMPFIELD1, TEMPFIELD2, TEMPFIELD3, TEMPFIELD4, TEMPFIELD5, TEMPFIELD6, "
         "TEMPFIELD7")
      .L(2, "PUBLIC TEMPFIELD8, TEMPFIELD9, WHEN, NOTINDICT")
      .L(2, "")
      .L(2, "M->TEMPFIELD1 = 0")
      .L(2, "M->TEMPFIELD2 = .Y.");
  for (int i = 3; i <= 9; ++i) want.L(2, "M->TEMPFIELD" + std::to_string(i) + " = ''");
  want.L(2, "M->WHEN = CTOD(SPACE(8))")
      .L(2, "AFILL(RATES, 0)")
      .L(2, "M->NOTINDICT = ''")
      .L(2, "")
      .L(2, "RETURN")
      .L(0, kSeparator);
  EXPECT_EQ(Band(61000, 62000), want.lines());
  EXPECT_EQ(Band(61050, 61051).size(), 1u);
  // The array declaration continues the declaration band.
  EXPECT_EQ(Band(2000, 2100), Listing().L(2, "DECLARE RATES[12]").L(2, "AFILL(RATES, 0)").lines());
  // The two declaration lines used 2000 and 2001, and the counter is left on the next free number.
  EXPECT_EQ(state.context.decl_line_counter, 2002);
}

// This dialect puts M-> into the PUBLIC line too, declares the array with DIMENSION and
// parentheses, and fills it by one plain assignment instead of AFILL.
TEST_F(ReportCodeTest, RfieldsTailNonClipperUsesMemoryNames) {
  NonClipper();
  state.temporary_fields = {"A", "RATES"};
  source.dictionary["RATES"] = {"NU", 'Y', 3};
  Code().WriteRfieldsTail();
  EXPECT_EQ(Band(61000, 62000), Listing()
                                    .L(2, "PUBLIC M->A")
                                    .L(2, "")
                                    .L(2, "M->A = ''")
                                    .L(2, "RATES = 0")
                                    .L(2, "")
                                    .L(2, "RETURN")
                                    .L(0, kSeparator)
                                    .lines());
  EXPECT_EQ(Band(2000, 2100), Listing().L(2, "DIMENSION RATES(3)").L(2, "RATES = 0").lines());
}

// Without fields the PUBLIC lines, the assignments and the empty lines around them all disappear.
TEST_F(ReportCodeTest, RfieldsTailWithoutTemporaryFields) {
  Code().WriteRfieldsTail();
  EXPECT_EQ(Texts(), Listing().L(2, "RETURN").L(0, kSeparator).lines());
}

}  // namespace
}  // namespace morvan::rptmake
