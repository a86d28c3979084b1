// The fixed procedures: the rfields head and tail, and the closing of the
// footer, body, totals and header procedures after the layout pass.
#include "rptmake/number_text.h"
#include "rptmake/report_code.h"

namespace morvan::rptmake {

namespace {

// Gives the initial value as program text. A type other than the three tested gets an empty
// character literal.
std::string InitialValue(const std::string& type) {
  if (type == "DA") return "CTOD(SPACE(8))";
  if (type == "NU") return "0";
  if (type == "LG") return ".Y.";
  return "''";
}

}  // namespace

// Writes rfields as far as the printer codes and leaves the procedure open, without a RETURN. The
// line number reached is saved at the end, and WriteRfieldsTail goes on from there.
void ReportCode::WriteRfieldsHead() {
  out_.set_line_number(kRfieldsHead);
  out_.set_indentation(0);
  out_.Write("");
  out_.Write(s_.separator);
  out_.Write("PROCEDURE rfields", "Set report fields");
  out_.set_indentation(2);
  out_.Write("");
  if (s_.clipper) {
    out_.Write("EXTERN ask_dest, end_rep, prt_line, match");
    out_.Write("");
  }
  // A variable first assigned inside a procedure is private to it and gone at its RETURN, so the
  // names are made PUBLIC before the assignments below.
  out_.Write("PUBLIC p_type, page_lth, prt_lines, page_width, rep_width");
  out_.Write("PUBLIC lines_prt, stop_prt, abort_print, any_print, print_page");
  out_.Write("PUBLIC cpi_1, p_pitch1, p_pitch2");
  out_.Write("PUBLIC bold_on, bold_off, under_on, under_off, expand_on, expand_off");
  out_.Write("PUBLIC print_file, ignore_rec, print_line, ignore_lne, ignore_fld");
  out_.Write("PUBLIC stop_loop, repin_prog");
  out_.Write("");
  out_.Write("p_type = " + SingleQuoted(s_.info.printer_name), "Printer type");
  out_.Write("page_lth = " + Digits(s_.info.form_length), "Form length");
  out_.Write("prt_lines = " + Digits(s_.info.printable_lines),
             "No. of lines to be printed per page");
  out_.Write("page_width = " + SingleText(s_.info.paper_width), "Paper width in inches");
  out_.Write("rep_width = " + Digits(s_.header.line_width),
             "Defined line width from report definition");
  for (const char* line :
       {"lines_prt = 0", "stop_prt = .f.", "abort_print = .f.", "any_print = .f.",
        "print_file = ''", "print_line = ''", "ignore_rec = .f.", "ignore_lne = .f.",
        "ignore_fld = .f.", "stop_loop = .f.", "repin_prog = .f."})
    out_.Write(line);
  out_.Write("");
  const PrinterDefinition& p = s_.printer;
  out_.Write("cpi_1 = " + Digits(p.characters_per_inch),
             "No. of characters per inch in normal pitch");
  out_.Write("p_pitch1 = " + ChrTerms(p.normal_pitch, 4),
             "Escape sequence to set printer into normal pitch");
  out_.Write("p_pitch2 = " + ChrTerms(p.compressed_pitch, 4),
             "Escape sequence to set printer into compressed pitch");
  out_.Write("bold_on = " + ChrTerms(p.bold_on, 8));
  out_.Write("bold_off = " + ChrTerms(p.bold_off, 8));
  out_.Write("under_on = " + ChrTerms(p.underline_on, 8));
  out_.Write("under_off = " + ChrTerms(p.underline_off, 8));
  out_.Write("expand_on = " + ChrTerms(p.expanded_on, 8));
  out_.Write("expand_off = " + ChrTerms(p.expanded_off, 8));
  out_.Write("");
  s_.rfields_tail = out_.line_number();
}

// An empty line and RETURN at indentation 2, the separator at 0.
void ReportCode::WriteProcedureEnd(long counter) {
  // Goes on from the line number the section had reached, so that the ending follows its last
  // line. The indentation is left at 0, which the PROCEDURE line written next for the footer, body
  // and totals relies on.
  out_.set_line_number(counter);
  out_.set_indentation(2);
  out_.Write("");
  out_.Write("RETURN");
  out_.set_indentation(0);
  out_.Write(s_.separator);
}

// Empty lines from line i + 1 up to the limit: a FOR loop in Clipper, a
// counted DO WHILE otherwise.
void ReportCode::WriteBlankLines(std::string_view limit, bool restart_count) {
  // Both forms print the same number of lines: with i at 55 and a limit of 60, they run for 56 to
  // 60, five lines. With i already at the limit they print none.
  const std::string to(limit);
  out_.Write("print_line = ''");
  if (s_.clipper) {
    out_.Write("FOR i = i + 1 TO " + to);
  } else {
    out_.Write("i = i + 1");
    out_.Write("DO WHILE i <= " + to);
  }
  out_.In();
  if (restart_count) out_.Write("lines_prt = 0");
  out_.Write("DO prt_line");
  // NEXT steps i by itself; the DO WHILE form would never end without this line.
  if (!s_.clipper) out_.Write("i = i + 1");
  out_.Out();
  out_.Write(s_.clipper ? "NEXT" : "ENDDO");
}

// Needs the section counters as the layout pass left them. For each section it first ends the
// procedure at its counter, then moves to another line number for the procedure's opening lines.
// The footer comes before the header because the header's code depends on has_footer.
void ReportCode::CloseProcedures() {
  // Footer.
  c_.has_footer = s_.Counter(Section::kFooter) != kFooterLayout ? 1 : 0;
  // A counter still at its starting value means that the layout put nothing in the footer, and
  // then no footer procedure is written.
  if (c_.has_footer) {
    WriteProcedureEnd(s_.Counter(Section::kFooter));
    out_.set_line_number(kFooterFixed);
    out_.Write("PROCEDURE footer", "Print report footer");
    out_.set_indentation(2);
    // The header procedure calls this one while its own i is in use. Without PRIVATE the
    // assignment below would overwrite the caller's i.
    out_.Write("PRIVATE i");
    out_.Write("");
    // The count must be taken before it is set to 0; the other way round, the filling would start
    // from the top of the page whatever had been printed.
    out_.Write("i = lines_prt");
    out_.Write("lines_prt = 0");
    WriteBlankLines("prt_lines", false);
  }

  // Body.
  WriteProcedureEnd(s_.Counter(Section::kBody));
  out_.set_line_number(kBodyFixed);
  out_.Write("");
  out_.Write(s_.separator);
  out_.Write("PROCEDURE body", "Print report body");
  out_.Write("");
  out_.set_indentation(2);
  out_.Write("any_print = .t.");

  // Totals.
  c_.has_totals = s_.Counter(Section::kTotals) != kTotalsLayout ? 1 : 0;
  if (c_.has_totals) {
    WriteProcedureEnd(s_.Counter(Section::kTotals));
    out_.set_line_number(kTotalsFixed);
    out_.Write("");
    out_.Write(s_.separator);
    out_.Write("PROCEDURE totals", "Print total lines");
    out_.set_indentation(2);
    out_.Write(c_.parameter_word + " total_lev");
    out_.Write("PRIVATE i, desc_name, total_desc, total_name");
    out_.Write("");
    // STR pads the number to ten places, so LTRIM is needed to make a name: level 2 gives t_desc2,
    // and the macro on the next line reads the variable of that name.
    out_.Write("desc_name = 't_desc' + LTRIM(STR(total_lev, 10, 0))");
    out_.Write("total_desc = &desc_name", "Set total description");
    out_.Write("");
    WriteReturnIf("abort_print");
    out_.Write("");
  }

  // Header.
  out_.set_line_number(kHeaderFixed);
  // Set here because the body and totals parts above both leave the indentation at 2.
  out_.set_indentation(0);
  out_.Write("");
  out_.Write(s_.separator);
  out_.Write("PROCEDURE header", "Print report header lines");
  out_.set_indentation(2);
  out_.Write("PRIVATE i");
  out_.Write("");
  out_.Write("IF print_page = 0 .AND. print_file = std_text[5]");
  out_.set_indentation(4);
  out_.Write("SET COLOR TO &c_screen");
  out_.Write("@ 0,0 CLEAR");
  out_.set_indentation(2);
  out_.Write("ELSE");
  out_.set_indentation(4);
  // On page 0 there is no earlier page to finish, so the footer, the blank lines and the question
  // are all skipped.
  out_.Write("IF print_page <> 0");
  out_.set_indentation(6);
  out_.Write("i = lines_prt");
  if (c_.has_footer) {
    out_.Write("DO " + c_.report_proc_prefix + "footer");
    WriteReturnIf("ret_master");
    // lines_prt starts each page at the footer's line count, so those lines are already in i and
    // must come off once. With 3 footer lines, i at 50 and lines_prt at 13 after the footer, i
    // becomes 50 + (13 - 3) = 60.
    out_.Write("i = i + (lines_prt -" + Signed(s_.footer_lines) + ")");
  }
  WriteBlankLines("page_lth", true);
  WriteReturnIf("abort_print");
  out_.Write("IF print_file = std_text[5]");
  out_.set_indentation(8);
  out_.Write("qt_text = std_text[16]");
  out_.Write("DO ask");
  out_.Write("IF exit_req .OR. reply_out = std_text[17]");
  out_.set_indentation(10);
  // This return comes before the page number and line count are changed, so a stopped report does
  // not count a new page.
  out_.Write("stop_prt = .t.");
  out_.Write("RETURN");
  out_.set_indentation(8);
  out_.Write("ENDIF");
  out_.Write("@ 0,0 CLEAR");
  out_.set_indentation(6);
  out_.Write("ENDIF");
  out_.set_indentation(4);
  out_.Write("ENDIF");
  out_.set_indentation(2);
  out_.Write("ENDIF");
  // Counts the footer's lines as used from the start of the page. Signed brings its own leading
  // space for a number that is not negative, hence none after the equals sign.
  out_.Write("lines_prt =" + Signed(s_.footer_lines));
  out_.Write("print_page = print_page + 1");
  out_.Write("");
  WriteProcedureEnd(s_.Counter(Section::kHeader));
}

// Finishes the procedure that WriteRfieldsHead left open, so it must run after it. Temporary
// fields are declared in one pass and given their initial values in a second; without any, only
// the ending is written.
void ReportCode::WriteRfieldsTail() {
  out_.set_line_number(s_.rfields_tail);
  out_.set_indentation(2);
  const std::string& so = c_.subscript_open;
  const std::string& sc = c_.subscript_close;
  if (!s_.temporary_fields.empty()) {
    struct Temporary {
      std::string name;
      DictionaryField entry;
    };
    std::vector<Temporary> fields;
    // A name the dictionary lacks gets a default entry and still goes through both passes.
    for (const std::string& name : s_.temporary_fields)
      fields.push_back({name, source_.LookUpTemporary(name).value_or(DictionaryField{})});

    auto array_fill = [&](const Temporary& t) {
      const std::string initial = InitialValue(t.entry.type);
      return s_.clipper ? "AFILL(" + t.name + ", " + initial + ")" : t.name + " = " + initial;
    };

    // The bare word means that no name is waiting. Names a and b give "PUBLIC a, b" for Clipper
    // and "PUBLIC M->a, M->b" otherwise.
    std::string pending = "PUBLIC";
    for (const Temporary& t : fields) {
      if (t.entry.elements > 0) {
        // Array declarations continue the main program's declaration band.
        const long here = out_.line_number();
        out_.set_line_number(c_.decl_line_counter);
        out_.Write(c_.array_declare_word + " " + t.name + so + Digits(t.entry.elements) + sc);
        out_.Write(array_fill(t));
        // The counter is moved past the two lines just written, so the next array follows them;
        // then the output returns to its place in rfields.
        c_.decl_line_counter = out_.line_number();
        out_.set_line_number(here);
      } else {
        if (pending != "PUBLIC") pending += ",";
        pending += (s_.clipper ? " " : " M->") + t.name;
        // The length is tested after a name is added, so a line can run past 80 by part of its
        // last name but is never cut inside one.
        if (pending.size() > 80) {
          out_.Write(pending);
          pending = "PUBLIC";
        }
      }
    }
    if (pending != "PUBLIC") out_.Write(pending);
    out_.Write("");
    for (const Temporary& t : fields) {
      // The choice here goes by the entry's array flag, while the declarations above go by its
      // number of elements.
      if (t.entry.array_flag != 'Y')
        out_.Write("M->" + t.name + " = " + InitialValue(t.entry.type));
      else
        out_.Write(array_fill(t));
    }
    out_.Write("");
  }
  out_.Write("RETURN");
  out_.set_indentation(0);
  out_.Write(s_.separator);
}

}  // namespace morvan::rptmake
