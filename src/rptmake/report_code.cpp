// The code for each layout line: literal text, placeholders, fields and the
// continuation of memo fields (report loops are in report_loops.cpp, the
// fixed procedures in fixed_procedures.cpp).
#include "rptmake/report_code.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rptmake/number_text.h"

namespace morvan::rptmake {

namespace {

constexpr size_t kChunk = 80;
static_assert(kChunk < 100, "a run of blanks in a chunk has at most two digits");

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithWordIgnoringCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() < at + word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Upper(text[at + i]) != word[i]) return false;
  return true;
}

// Whether a text is just the literal: the length is known, so the test
// needs no call.
template <size_t N>
bool Is(std::string_view text, const char (&literal)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), literal, N - 1) == 0;
}

// The last two digits of a number, with a leading zero below 10.
void AddTwoDigits(CodeText& out, int n) {
  n = ((n % 100) + 100) % 100;
  out.Add(static_cast<char>('0' + n / 10));
  out.Add(static_cast<char>('0' + n % 10));
}

// Sixteen bytes compared at once (the compiler's vectors: one instruction
// each where the machine has them).
using Bytes16 = char __attribute__((vector_size(16)));

// Whether text holds any of the three characters (which may repeat).
bool HoldsAnyOf(std::string_view text, char a, char b, char c) {
  const char* bytes = text.data();
  const size_t n = text.size();
  if (n < 16) {
    for (size_t i = 0; i < n; ++i)
      if (bytes[i] == a || bytes[i] == b || bytes[i] == c) return true;
    return false;
  }
  auto any16 = [&](size_t at) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i hit = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b))),
        _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
    return _mm_movemask_epi8(hit) != 0;
#else
    Bytes16 v;
    std::memcpy(&v, bytes + at, 16);
    const Bytes16 hit = (v == a) | (v == b) | (v == c);
    uint64_t halves[2];
    std::memcpy(halves, &hit, 16);
    return (halves[0] | halves[1]) != 0;
#endif
  };
  for (size_t i = 0; i + 16 < n; i += 16)
    if (any16(i)) return true;
  return any16(n - 16);  // the last sixteen, overlapping those before
}

// The bytes of a chunk that are blanks and those that are quotes, as bit i
// for byte i.
__extension__ using ChunkMask = unsigned __int128;
static_assert(kChunk <= 128, "a chunk's bytes fit in one mask of two words");

struct ChunkMasks {
  ChunkMask blanks = 0;
  ChunkMask quotes = 0;
};

// The bits of a block of sixteen bytes that are the character.
uint64_t BitsOf(const char* block, char c) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
#else
  uint64_t bits = 0;
  for (size_t i = 0; i < 16; ++i) bits |= static_cast<uint64_t>(block[i] == c) << i;
  return bits;
#endif
}

ChunkMasks MasksOf(std::string_view chunk) {
  static_assert(kChunk == 80, "a chunk is five blocks of sixteen bytes");
  // A chunk shorter than that is read from a copy padded with NULs.
  alignas(16) char padded[kChunk] = {};
  const char* bytes = chunk.data();
  if (chunk.size() < kChunk) {
    std::memcpy(padded, chunk.data(), chunk.size());
    bytes = padded;
  }
  const auto mask = [bytes](char c) {
    const uint64_t low = BitsOf(bytes, c) | BitsOf(bytes + 16, c) << 16 |
                         BitsOf(bytes + 32, c) << 32 | BitsOf(bytes + 48, c) << 48;
    return static_cast<ChunkMask>(BitsOf(bytes + 64, c)) << 64 | low;
  };
  return {mask(' '), mask('"')};
}

size_t LowestBit(ChunkMask m) {
  const auto low = static_cast<uint64_t>(m);
  return low != 0 ? static_cast<size_t>(__builtin_ctzll(low))
                  : 64 + static_cast<size_t>(__builtin_ctzll(static_cast<uint64_t>(m >> 64)));
}

char* Put(char* at, const char* bytes, size_t n) {
  std::memcpy(at, bytes, n);
  return at + n;
}

}  // namespace

LineGroup& GroupAtEachIndentation::Make(std::unique_ptr<LineGroup>& group) {
  group = std::make_unique<LineGroup>(lines_);
  return *group;
}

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

ReportCode::PlaceholderStarts::PlaceholderStarts(const LayoutMarkers& m) {
  for (const std::string* p : {&m.date, &m.time, &m.page})
    if (!p->empty()) first[count++] = (*p)[0];
  for (int i = count; i < 3; ++i) first[i] = first[0];
}

bool ReportCode::PlaceholderStarts::MayBeIn(std::string_view text) const {
  return count > 0 && HoldsAnyOf(text, first[0], first[1], first[2]);
}

void ReportCode::BeginLayoutPass() {
  placeholder_starts_ = PlaceholderStarts(s_.markers);
  s_.counters = {kBodyLayout, kHeaderLayout, kFooterLayout, kTotalsLayout};
  s_.section = Section::kBody;
  s_.footer_lines = 0;
  c_.highest_total_element = 0;
  out_.set_line_number(kBodyLayout);
  out_.set_indentation(2);
}

void ReportCode::WriteReturnIf(std::string_view condition) {
  const int at = out_.indentation();
  if (condition == "abort_print") return out_.Write(return_if_abort_.At(at));
  if (condition == "ret_master") return out_.Write(return_if_master_.At(at));
  if_line_.assign("IF ").append(condition);
  out_.Write(if_line_);
  out_.In();
  out_.Write("RETURN");
  out_.Out();
  out_.Write("ENDIF");
}

void ReportCode::GenerateLine(int number, std::string_view text) {
  if (!s_.memos.empty()) WriteMemoContinuation();

  const bool loop_line = s_.markers.loop != '\0' && !text.empty() && text[0] == s_.markers.loop;
  if (loop_line) {
    loop_text_.assign(text);
    loop_text_[0] = ' ';
    text = loop_text_;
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

  out_.Write(print_call_.At(out_.indentation()));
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
  // At the end of a line, blanks after the last other character are left
  // out.
  size_t end = text.size();
  if (end_of_line) {
    const size_t last = text.find_last_not_of(' ');
    end = last == std::string_view::npos ? 0 : last + 1;
  }
  // Where each placeholder is next found (an empty placeholder text matches
  // nothing), each searched for again only once the text before it is done.
  // Most lines hold none at all, which one pass for the placeholders' first
  // characters tells.
  const std::string* placeholders[] = {&s_.markers.date, &s_.markers.time, &s_.markers.page};
  if (!placeholder_starts_.MayBeIn(text)) {
    WriteLiteral(text.substr(0, end));
    return;
  }
  size_t found[3];
  for (int i = 0; i < 3; ++i)
    found[i] = placeholders[i]->empty() ? std::string_view::npos : text.find(*placeholders[i]);
  size_t at = 0;
  for (;;) {
    if (at >= end) return;  // nothing but blanks left at the end of the line (or nothing at all)
    int which = -1;
    for (int i = 0; i < 3; ++i) {
      if (found[i] != std::string_view::npos && found[i] < at)
        found[i] = text.find(*placeholders[i], at);
      if (found[i] != std::string_view::npos && (which < 0 || found[i] < found[which])) which = i;
    }
    if (which < 0) break;
    WriteLiteral(text.substr(at, found[which] - at));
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
    at = found[which] + placeholders[which]->size();
  }
  WriteLiteral(text.substr(at, end - at));
}

void ReportCode::WriteLiteral(std::string_view text) {
  for (size_t at = 0; at < text.size(); at += kChunk) WriteLiteralChunk(text.substr(at, kChunk));
}

void ReportCode::WriteLiteralChunk(std::string_view chunk) {
  constexpr std::string_view kHead = "print_line = print_line + \"";
  constexpr std::string_view kQuote = "\" + CHR(34) + \"";
  constexpr std::string_view kSpace = "\" + SPACE(";
  constexpr std::string_view kSpaceEnd = ") + \"";
  // The most a chunk can become (every character a quote). The line goes
  // straight into the text where the writer leaves the code as it is.
  constexpr size_t kMost = kHead.size() + kChunk * kQuote.size() + 1;
  const bool direct = out_.WritesAsItStands();
  if (!direct) chunk_line_.resize(kMost);
  char* const start = direct ? out_.BeginCode(kMost) : chunk_line_.data();
  char* p = Put(start, kHead.data(), kHead.size());

  // The places where something other than the chunk's own characters goes
  // in: each quote (it would end the literal), and the first blank of each
  // run of 10 or more, which is written as a SPACE() call: a blank after no
  // blank with nine more after it.
  const ChunkMasks m = MasksOf(chunk);
  const ChunkMask two = m.blanks & (m.blanks >> 1);
  const ChunkMask eight = two & (two >> 2) & (two >> 4) & (two >> 6);
  const ChunkMask ten = eight & (two >> 8);
  ChunkMask places = m.quotes | (ten & ~(m.blanks << 1));
  const char* const bytes = chunk.data();
  size_t at = 0;
  while (places != 0) {
    const size_t place = LowestBit(places);
    p = Put(p, bytes + at, place - at);
    if ((m.quotes >> place) & 1) {
      p = Put(p, kQuote.data(), kQuote.size());
      at = place + 1;
    } else {
      // The run goes up to the next byte that is not a blank; past the
      // chunk's end none is.
      const size_t blanks = LowestBit(~m.blanks >> place);
      p = Put(p, kSpace.data(), kSpace.size());
      *p++ = static_cast<char>('0' + blanks / 10);
      *p++ = static_cast<char>('0' + blanks % 10);
      p = Put(p, kSpaceEnd.data(), kSpaceEnd.size());
      at = place + blanks;
    }
    places &= ~ChunkMask(0) << at;
  }
  p = Put(p, bytes + at, chunk.size() - at);
  *p++ = '"';
  if (direct)
    out_.EndCode(p);
  else
    out_.Write(std::string_view(start, static_cast<size_t>(p - start)));
}

int ReportCode::WriteField(int line, int column) {
  const int k = s_.table.Find(line, column);
  if (k == 0) {
    report_("UNABLE TO FIND THE FIELD DEFINED AT LINE" + Signed(line) + ", COLUMN" +
            Signed(column) + " ON THE REPORT");
    return 1;
  }
  const FieldDefinitionRecord f = source_.ReadField(s_.table.record[static_cast<size_t>(k - 1)]);
  const std::string_view type = f.type;
  const bool report_total = f.IsReportTotal();
  const bool temporary = f.IsTemporary();
  if (temporary && !report_total &&
      std::find(s_.temporary_fields.begin(), s_.temporary_fields.end(), f.name) ==
          s_.temporary_fields.end() &&
      s_.temporary_fields.size() < kMaxTemporaryFields)
    s_.temporary_fields.push_back(f.name);

  const std::string& so = c_.subscript_open;
  const std::string& sc = c_.subscript_close;
  const bool in_totals = s_.section == Section::kTotals;
  constexpr std::string_view kLevelBase = "((total_lev - 1) * rep_elm) + ";

  // The reference: the name, then the subscript.
  CodeText& ref = reference_;
  size_t name_length;
  if (report_total && in_totals) {
    Compose(ref, "REPTOT", so, kLevelBase, DigitsOf{f.element}, sc);
    name_length = ref.size();
  } else if (report_total) {
    Compose(ref, "REPTOT01");
    AddTwoDigits(ref, f.element);
    name_length = 6;
  } else {
    const bool array_element = f.array_flag != 'N';
    // Only an array element has an element number; every other field is a
    // memory variable, whatever its record holds at that byte.
    Compose(ref, !array_element || f.element == 0 ? "M->" : "", f.name);
    name_length = ref.size();
    if (array_element) {
      ref.Add(so);
      if (f.element > 0)
        ref.Add(DigitsOf{f.element});
      else
        ref.Add(f.subscript_name);
      ref.Add(sc);
    }
  }
  const auto name = [&] { return std::string(ref.view().substr(0, name_length)); };

  // The reference read.
  if (!temporary) {
    const int index = c_.FindDeclaredFile(f.file);
    if (index == 0) {
      report_("FIELD " + name() + " IS ASSOCIATED WITH FILE " + f.file +
              " WHICH HAS NOT BEEN DECLARED IN THE PROGRAM DEFINITION");
    } else {
      const DeclaredFile& d = c_.declared_files[static_cast<size_t>(index - 1)];
      if (f.file != s_.previous_file && (Is(d.mode, "R") || Is(d.mode, "S"))) {
        if (d.kind == 2 || d.kind == 4)
          report_("REFERENCE FILE " + f.file + " FOR PROCESS OF FIELD " + name() +
                  " IS AN ILLEGAL TYPE OF FILE");
        out_.Write("IF auto_ref");
        out_.In();
        out_.Write(SeekCall(line_, f.file, d.order, "'RG'"),
                   Compose(comment_, " Get Ref. ", f.file, ' ', d.description));
        out_.Out();
        out_.Write("ENDIF");
        out_.Write("");
      }
    }
  }

  const std::string& rpp = c_.report_proc_prefix;
  auto statement_call = [&](int when) {
    return s_.clipper ? Compose(line_, "DO ", rpp, "rstm_", DigitsOf{k}, " WITH ", DigitsOf{when},
                                ", ignore_fld")
                      : Compose(line_, "DO ", rpp, "rep_stm WITH ", DigitsOf{k}, ", ",
                                DigitsOf{when}, ", ignore_fld");
  };
  const bool statements = source_.FieldHasStatements(f.statement_field);
  if (statements) {
    out_.Write(statement_call(1),
               Compose(comment_, "Processing before print of field ", f.description));
    WriteReturnIf("ret_master");
    out_.Write("IF .NOT. ignore_fld");
    out_.In();
  }

  // The print line.
  const DigitsOf width{f.width};
  const SignedOf signed_width{f.width};
  constexpr std::string_view kPrintPlus = "print_line = print_line + ";
  if (Is(type, "MO")) {
    if (!s_.clipper)
      report_("Program will be unable to handle memo field " + name() +
              " defined on report layout");
    out_.Write(Compose(line_, kPrintPlus, "LEFT(MEMOLINE(", ref, ',', signed_width, ", 1) + SPACE(",
                       width, "),", signed_width, ')'),
               Compose(comment_, "Print field ", f.description));
    if (f.decimals > 1 && s_.memos.size() < kMaxPendingMemos)
      s_.memos.push_back({std::string(ref.view()), column, f.width, f.decimals});
  } else {
    CodeText& p = line_;
    Compose(p, kPrintPlus, c_.inline_if_name, "(user_pic = '', ");
    if (Is(type, "DA")) {
      Append(p, "DTOC(", ref, ')');
    } else if (Is(type, "NU")) {
      Append(p, "STR(", ref, ", ", width, ", ", DigitsOf{f.decimals}, ')');
    } else if (Is(type, "LG")) {
      Append(p, "TRANSFORM(", ref, ", 'Y')");
    } else if (f.right_justify == 'Y') {
      // A NUL fill would put a NUL into the source; no fill means blanks.
      const char fill = f.fill == '\0' ? ' ' : f.fill;
      Append(p, "REPLICATE(", SingleQuoted(std::string_view(&fill, 1)), ", ", width, " - LEN(", ref,
             ")) + ", ref);
    } else {
      Append(p, "LEFT(", ref, " + SPACE(", width, "), ", width, ')');
    }
    Append(p, ", LEFT(TRANSFORM(", ref, ", user_pic),", signed_width, "))");
    out_.Write(p, Compose(comment_, "Print field ", f.description));
  }

  if (statements) {
    out_.Write(statement_call(2),
               Compose(comment_, "Processing after print of field ", f.description));
    WriteReturnIf("ret_master");
  }

  // Totals: a cell of the total array, added to itself.
  auto add_to_cell = [&](std::string_view comment) {
    out_.Write(Append(line_, " = ", cell_, " + ", ref), comment);
  };
  if (f.total_flag != 'N') {
    const int t = f.total_element;
    if (t > c_.highest_total_element) c_.highest_total_element = t;
    if (!in_totals) {
      Compose(line_, Compose(cell_, "REPTOT", so, DigitsOf{t}, sc));
      add_to_cell("Add field to report total array");
    } else {
      Compose(line_, Compose(cell_, "REPTOT", so, kLevelBase, DigitsOf{t}, sc));
      add_to_cell("Cross total report total");
    }
  }
  if (report_total && in_totals) {
    out_.Write("IF total_lev < max_total");
    out_.In();
    Compose(line_,
            Compose(cell_, "REPTOT", so, "(total_lev * rep_elm) + ", DigitsOf{f.element}, sc));
    add_to_cell("Add total to next level");
    out_.Out();
    out_.Write("ENDIF");
  }
  if (report_total && (in_totals || s_.section == Section::kBody))
    out_.Write(Compose(line_, ref, " = 0"), "Zeroise total");

  if (statements) {
    out_.Out();
    out_.Write("ELSE");
    out_.In();
    out_.Write(Compose(line_, kPrintPlus, "SPACE(", width, ')'));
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
  constexpr std::string_view kOpening = "DO WHILE (";
  CodeText& condition = condition_;
  if (most < 99) {
    out_.Write(Compose(line_, "DO WHILE memo <= ", DigitsOf{most}, " .AND. ;"));
    Compose(condition, '(');
  } else {
    Compose(condition, kOpening);
  }
  for (const PendingMemo& m : s_.memos) {
    if (condition.view() != "(" && condition.view() != kOpening) {
      out_.Write(Compose(line_, "        ", condition, " .OR. ;"));
      Compose(condition, ' ');
    }
    Append(condition, "memo <= MLCOUNT(", m.reference, ',', SignedOf{m.width}, ')');
  }
  const bool opens = condition.view().substr(0, kOpening.size()) == kOpening;
  out_.Write(Compose(line_, opens ? "" : "        ", condition, ')'));
  out_.In();
  for (const PendingMemo& m : s_.memos) {
    out_.Write(Compose(line_, "print_line = LEFT(print_line + SPACE(", DigitsOf{m.column - 1}, "),",
                       SignedOf{m.column - 1}, ')'));
    out_.Write(Compose(line_, "print_line = print_line + LEFT(MEMOLINE(", m.reference, ',',
                       SignedOf{m.width}, ", memo) + SPACE(", DigitsOf{m.width}, "),",
                       SignedOf{m.width}, ')'));
  }
  s_.memos.clear();
  out_.Write("DO prt_line");
  WriteReturnIf("stop_prt .OR. abort_print");
  out_.Write("memo = memo + 1");
  out_.Out();
  out_.Write("ENDDO");
}

}  // namespace morvan::rptmake
