// The code for each layout line: literal text, placeholders, fields and the
// continuation of memo fields (report loops are in report_loops.cpp, the
// fixed procedures in fixed_procedures.cpp).
#include "rptmake/report_code.h"

#include <algorithm>
#include <cstring>

#include "rptmake/number_text.h"

namespace morvan::rptmake {

namespace {

constexpr size_t kChunk = 80;
constexpr size_t kBlankRun = 10;

bool AllBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithWordIgnoringCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() < at + word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Upper(text[at + i]) != word[i]) return false;
  return true;
}

std::string TwoDigits(int n) {
  n = ((n % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

ReportCode::ReportCode(GenerationState& state, LineWriter& out, DefinitionSource& source,
                       ErrorReport report)
    : s_(state), c_(state.context), out_(out), source_(source), report_(std::move(report)) {}

std::string SingleQuoted(std::string_view text) {
  // Quotes go in as CHR(39) between the literal parts; empty parts are left out.
  std::string out;
  size_t start = 0;
  for (;;) {
    const size_t quote = text.find('\'', start);
    const std::string_view part =
        text.substr(start, quote == std::string_view::npos ? quote : quote - start);
    if (!part.empty() || (quote == std::string_view::npos && out.empty())) {
      if (!out.empty()) out += " + ";
      out.push_back('\'');
      out.append(part);
      out.push_back('\'');
    }
    if (quote == std::string_view::npos) break;
    if (!out.empty()) out += " + ";
    out += "CHR(39)";
    start = quote + 1;
  }
  return out;
}

std::string ChrTerms(std::string_view sequence, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i > 0) out.push_back('+');
    int code =
        static_cast<size_t>(i) < sequence.size() ? static_cast<unsigned char>(sequence[i]) : 0;
    out += "CHR(" + Digits(code) + ")";
  }
  return out;
}

void ReportCode::BeginLayoutPass() {
  s_.counters = {kBodyLayout, kHeaderLayout, kFooterLayout, kTotalsLayout};
  s_.section = Section::kBody;
  s_.footer_lines = 0;
  c_.highest_total_element = 0;
  out_.set_line_number(kBodyLayout);
  out_.set_indentation(2);
}

void ReportCode::WriteReturnIf(std::string_view condition) {
  out_.Write("IF " + std::string(condition));
  out_.In();
  out_.Write("RETURN");
  out_.Out();
  out_.Write("ENDIF");
}

void ReportCode::GenerateLine(int number, std::string text) {
  if (!s_.memos.empty()) WriteMemoContinuation();

  const bool loop_line = s_.markers.loop != '\0' && !text.empty() && text[0] == s_.markers.loop;
  if (loop_line) {
    text[0] = ' ';
    ++s_.loop.lines;
    if (s_.loop.lines == 1) StartLoop();
  } else if (s_.loop.lines > 0) {
    EndLoop();
    s_.loop.lines = 0;
  }

  if (!loop_line || s_.loop.lines == 1) {
    s_.Counter(s_.section) = out_.line_number();
    if (s_.markers.section != '\0' && !text.empty() && text[0] == s_.markers.section) {
      static constexpr std::pair<std::string_view, Section> kWords[] = {
          {"HEADER", Section::kHeader},
          {"BODY", Section::kBody},
          {"FOOTER", Section::kFooter},
          {"TOTAL", Section::kTotals}};
      for (const auto& [word, section] : kWords) {
        if (StartsWithWordIgnoringCase(text, 1, word)) {
          s_.section = section;
          out_.set_line_number(s_.Counter(section));
          return;
        }
      }
    }
  }

  if (s_.section == Section::kFooter) ++s_.footer_lines;

  // Literal text runs from column c (1-based) up to the next field marker.
  std::string_view rest(text);
  size_t c = 1;
  while (c <= text.size()) {
    const size_t marker =
        s_.markers.field == '\0' ? std::string_view::npos : rest.find(s_.markers.field, c - 1);
    if (marker == std::string_view::npos) break;
    WriteText(rest.substr(c - 1, marker + 1 - c), false);
    c = marker + 1;
    c += static_cast<size_t>(WriteField(number, static_cast<int>(c)));
  }
  WriteText(c <= text.size() ? rest.substr(c - 1) : std::string_view(), true);

  out_.Write("DO prt_line");
  WriteReturnIf("abort_print");
}

void ReportCode::EndLayoutPass() {
  if (!s_.memos.empty()) WriteMemoContinuation();
  if (s_.loop.lines > 0) {
    EndLoop();
    s_.loop.lines = 0;
  }
  s_.Counter(s_.section) = out_.line_number();
}

void ReportCode::WriteText(std::string_view text, bool end_of_line) {
  for (;;) {
    if (text.empty()) return;
    if (end_of_line && AllBlanks(text)) return;
    // The earliest placeholder; an empty placeholder text matches nothing.
    size_t best = std::string_view::npos;
    int which = -1;
    const std::string* placeholders[] = {&s_.markers.date, &s_.markers.time, &s_.markers.page};
    for (int i = 0; i < 3; ++i) {
      if (placeholders[i]->empty()) continue;
      size_t at = text.find(*placeholders[i]);
      if (at < best) {
        best = at;
        which = i;
      }
    }
    if (which < 0) break;
    WriteText(text.substr(0, best), false);
    switch (which) {
      case 0:
        out_.Write("print_line = print_line + DTOC(DATE())");
        break;
      case 1:
        out_.Write("print_line = print_line + TIME()");
        break;
      default:
        out_.Write("print_line = print_line + TRANSFORM(print_page, '" +
                   std::string(s_.markers.page.size(), '9') + "')");
        break;
    }
    text = text.substr(best + placeholders[which]->size());
  }
  if (end_of_line) {
    size_t last = text.find_last_not_of(' ');
    text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
  }
  for (size_t at = 0; at < text.size(); at += kChunk) WriteLiteralChunk(text.substr(at, kChunk));
}

void ReportCode::WriteLiteralChunk(std::string_view chunk) {
  std::string& line = chunk_line_;
  line.assign("print_line = print_line + \"");
  const char* const bytes = chunk.data();
  const size_t n = chunk.size();
  // Where c is first in [from, to), or to.
  auto find = [&](char c, size_t from, size_t to) {
    const void* p = from < to ? std::memchr(bytes + from, c, to - from) : nullptr;
    return p ? static_cast<size_t>(static_cast<const char*>(p) - bytes) : to;
  };
  size_t quote = find('"', 0, n);  // the next quote, searched for once
  size_t i = 0;
  while (i < n) {
    // Plain characters up to the next blank or quote go in as they are.
    if (quote < i) quote = find('"', i, n);
    const size_t special = find(' ', i, quote);
    line.append(bytes + i, special - i);
    i = special;
    if (i == n) break;
    if (bytes[i] == ' ') {
      size_t end = i;
      while (end < n && bytes[end] == ' ') ++end;
      if (end - i >= kBlankRun)
        line.append("\" + SPACE(").append(Digits(static_cast<long>(end - i))).append(") + \"");
      else
        line.append(end - i, ' ');
      i = end;
    } else {
      // A quote would end the literal: it goes in as its character code.
      line.append("\" + CHR(34) + \"");
      ++i;
    }
  }
  line.push_back('"');
  out_.Write(line);
}

int ReportCode::WriteField(int line, int column) {
  const int k = s_.table.Find(line, column);
  if (k == 0) {
    report_("UNABLE TO FIND THE FIELD DEFINED AT LINE" + Signed(line) + ", COLUMN" +
            Signed(column) + " ON THE REPORT");
    return 1;
  }
  const FieldDefinitionRecord f = source_.ReadField(s_.table.record[static_cast<size_t>(k - 1)]);
  if (f.IsTemporary() && !f.IsReportTotal() &&
      std::find(s_.temporary_fields.begin(), s_.temporary_fields.end(), f.name) ==
          s_.temporary_fields.end() &&
      s_.temporary_fields.size() < kMaxTemporaryFields)
    s_.temporary_fields.push_back(f.name);

  const std::string& so = c_.subscript_open;
  const std::string& sc = c_.subscript_close;
  const bool in_totals = s_.section == Section::kTotals;
  const std::string level_base = "((total_lev - 1) * rep_elm) + ";

  // The reference: name and subscript.
  std::string name, subscript;
  if (f.IsReportTotal() && in_totals) {
    name = "REPTOT" + so + level_base + Digits(f.element) + sc;
  } else if (f.IsReportTotal()) {
    name = "REPTOT";
    subscript = "01" + TwoDigits(f.element);
  } else {
    const bool array_element = f.array_flag != 'N';
    if (array_element) subscript = so + (f.element > 0 ? Digits(f.element) : f.subscript_name) + sc;
    // Only an array element has an element number; every other field is a
    // memory variable, whatever its record holds at that byte.
    name = (!array_element || f.element == 0 ? "M->" : "") + f.name;
  }
  const std::string ref = name + subscript;

  // The reference read.
  if (!f.IsTemporary()) {
    const int index = c_.FindDeclaredFile(f.file);
    if (index == 0) {
      report_("FIELD " + name + " IS ASSOCIATED WITH FILE " + f.file +
              " WHICH HAS NOT BEEN DECLARED IN THE PROGRAM DEFINITION");
    } else {
      const DeclaredFile& d = c_.declared_files[static_cast<size_t>(index - 1)];
      if (f.file != s_.previous_file && (d.mode == "R" || d.mode == "S")) {
        if (d.kind == 2 || d.kind == 4)
          report_("REFERENCE FILE " + f.file + " FOR PROCESS OF FIELD " + name +
                  " IS AN ILLEGAL TYPE OF FILE");
        out_.Write("IF auto_ref");
        out_.In();
        out_.Write(SeekCall(f.file, Signed(d.order), "'RG'"),
                   " Get Ref. " + f.file + " " + d.description);
        out_.Out();
        out_.Write("ENDIF");
        out_.Write("");
      }
    }
  }

  const std::string& rpp = c_.report_proc_prefix;
  auto statement_call = [&](int when) {
    return s_.clipper
               ? "DO " + rpp + "rstm_" + Digits(k) + " WITH " + Digits(when) + ", ignore_fld"
               : "DO " + rpp + "rep_stm WITH " + Digits(k) + ", " + Digits(when) + ", ignore_fld";
  };
  const bool statements = source_.FieldHasStatements(f.statement_field);
  if (statements) {
    out_.Write(statement_call(1), "Processing before print of field " + f.description);
    WriteReturnIf("ret_master");
    out_.Write("IF .NOT. ignore_fld");
    out_.In();
  }

  // The print line.
  const std::string width = Digits(f.width);
  if (f.type == "MO") {
    if (!s_.clipper)
      report_("Program will be unable to handle memo field " + name + " defined on report layout");
    out_.Write("print_line = print_line + LEFT(MEMOLINE(" + ref + "," + Signed(f.width) +
                   ", 1) + SPACE(" + width + ")," + Signed(f.width) + ")",
               "Print field " + f.description);
    if (f.decimals > 1 && s_.memos.size() < kMaxPendingMemos)
      s_.memos.push_back({ref, column, f.width, f.decimals});
  } else {
    std::string fallback;
    if (f.type == "DA") {
      fallback = "DTOC(" + ref + ")";
    } else if (f.type == "NU") {
      fallback = "STR(" + ref + ", " + width + ", " + Digits(f.decimals) + ")";
    } else if (f.type == "LG") {
      fallback = "TRANSFORM(" + ref + ", 'Y')";
    } else if (f.right_justify == 'Y') {
      // A NUL fill would put a NUL into the source; no fill means blanks.
      const char fill = f.fill == '\0' ? ' ' : f.fill;
      fallback = "REPLICATE(" + SingleQuoted(std::string(1, fill)) + ", " + width + " - LEN(" +
                 ref + ")) + " + ref;
    } else {
      fallback = "LEFT(" + ref + " + SPACE(" + width + "), " + width + ")";
    }
    out_.Write("print_line = print_line + " + c_.inline_if_name + "(user_pic = '', " + fallback +
                   ", LEFT(TRANSFORM(" + ref + ", user_pic)," + Signed(f.width) + "))",
               "Print field " + f.description);
  }

  if (statements) {
    out_.Write(statement_call(2), "Processing after print of field " + f.description);
    WriteReturnIf("ret_master");
  }

  // Totals.
  if (f.total_flag != 'N') {
    const int t = f.total_element;
    if (t > c_.highest_total_element) c_.highest_total_element = t;
    if (!in_totals) {
      const std::string cell = "REPTOT" + so + Digits(t) + sc;
      out_.Write(cell + " = " + cell + " + " + ref, "Add field to report total array");
    } else {
      const std::string cell = "REPTOT" + so + level_base + Digits(t) + sc;
      out_.Write(cell + " = " + cell + " + " + ref, "Cross total report total");
    }
  }
  if (f.IsReportTotal() && in_totals) {
    const std::string cell = "REPTOT" + so + "(total_lev * rep_elm) + " + Digits(f.element) + sc;
    out_.Write("IF total_lev < max_total");
    out_.In();
    out_.Write(cell + " = " + cell + " + " + ref, "Add total to next level");
    out_.Out();
    out_.Write("ENDIF");
  }
  if (f.IsReportTotal() && (in_totals || s_.section == Section::kBody))
    out_.Write(ref + " = 0", "Zeroise total");

  if (statements) {
    out_.Out();
    out_.Write("ELSE");
    out_.In();
    out_.Write("print_line = print_line + SPACE(" + width + ")");
    out_.Out();
    out_.Write("ENDIF");
    out_.Write("user_pic = ''");
  }

  s_.previous_file = f.file;
  return f.width > 0 ? f.width : 1;
}

void ReportCode::WriteMemoContinuation() {
  int most = 0;
  for (const PendingMemo& m : s_.memos) most = std::max(most, m.lines);
  out_.Write("");
  out_.Write("memo = 2");
  std::string condition;
  if (most < 99) {
    out_.Write("DO WHILE memo <= " + Digits(most) + " .AND. ;");
    condition = "(";
  } else {
    condition = "DO WHILE (";
  }
  for (const PendingMemo& m : s_.memos) {
    if (condition != "(" && condition != "DO WHILE (") {
      out_.Write(std::string(8, ' ') + condition + " .OR. ;");
      condition = " ";
    }
    condition += "memo <= MLCOUNT(" + m.reference + "," + Signed(m.width) + ")";
  }
  const bool opens = condition.rfind("DO WHILE (", 0) == 0;
  out_.Write((opens ? "" : std::string(8, ' ')) + condition + ")");
  out_.In();
  for (const PendingMemo& m : s_.memos) {
    out_.Write("print_line = LEFT(print_line + SPACE(" + Digits(m.column - 1) + ")," +
               Signed(m.column - 1) + ")");
    out_.Write("print_line = print_line + LEFT(MEMOLINE(" + m.reference + "," + Signed(m.width) +
               ", memo) + SPACE(" + Digits(m.width) + ")," + Signed(m.width) + ")");
  }
  s_.memos.clear();
  out_.Write("DO prt_line");
  WriteReturnIf("stop_prt .OR. abort_print");
  out_.Write("memo = memo + 1");
  out_.Out();
  out_.Write("ENDDO");
}

}  // namespace morvan::rptmake
