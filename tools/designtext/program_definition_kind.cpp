// The program definition (.PD):
//     program NAME "DESCRIPTION"
//     report-info report=NAME printer="NAME" form-length=66 lines=60 paper-width=8.5
//     report-loop report=NAME loop=1 file=NAME [order=0]
//     loop-statement loop=1 kind=1 |TEXT
// The paper width is a plain decimal number (kept in the key as an MBF
// single); any other key is kept as a key line.

#include <charconv>

#include "designs/byte_fields.h"
#include "designs/dictionary_records.h"
#include "designs/program_definition.h"
#include "tools/designtext/item_checks.h"
#include "tools/designtext/keyed_kind.h"
#include "tools/designtext/kinds.h"

namespace morvan::designtext {

namespace {

// to_chars gives the shortest text that reads back as the same float, so 8.1f prints as 8.1 and
// not as its longer exact value, and import gets the same number again.
std::string FormatFloat(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

class ProgramDefinitionForm : public KeyedForm {
 public:
  // A key becomes a named item only if encoding the decoded values gives the same key again,
  // trailing NULs aside, or, for a loop statement, if its few parts pass their checks. The limits
  // follow those in ReadItem, so that an item written here can be read back. False leaves the key
  // to be written as a key line.
  bool FormatKey(const std::string& key, TextOut& out) override {
    if (key.empty()) return false;
    if (key[0] == 'A') {
      ProgramDefinitionHeader h;
      if (!DecodeProgramDefinitionHeader(key, h)) return false;
      // The program name travels in h.reserved, on import too. Eleven bytes are read although a
      // valid name has at most 8, so a longer one is noticed and the key stays a key line.
      const std::string name = TextAt(key, Position{2}, 11);
      h.reserved = name;
      if (TrimNuls(EncodeProgramDefinitionHeader(h)) != key || !IsValidName(name, 8)) return false;
      out.Line("program", {BareOrQuoted(name), Quoted(h.description)});
      return true;
    }
    if (key[0] == 'I') {
      auto info = DecodeProgramInfoKey(key);
      if (!info || TrimNuls(EncodeProgramInfoKey(*info)) != key ||
          !IsValidName(info->report_name, 8) || info->printer_name.size() > 10)
        return false;
      out.Line("report-info",
               {Named("report", info->report_name), Named("printer", info->printer_name),
                Named("form-length", info->form_length), Named("lines", info->printable_lines),
                "paper-width=" + FormatFloat(info->paper_width)});
      return true;
    }
    // This test must come before the plain 'J' one below, which would also match. Positions count
    // from 1: after J and 1 come the loop in position 3 and the kind in position 4, and the text
    // starts at index 4. So J, 1, byte 2, byte 1, then "X" gives loop=2 kind=1 |X.
    if (key.size() >= 4 && key[0] == 'J' && key[1] == '1') {
      const int loop = ByteAt(key, Position{3}), kind = ByteAt(key, Position{4});
      const std::string text = key.substr(4);
      if (text.find('\0') != std::string::npos || loop < 1 || loop > 10 || kind < 1 || kind > 2)
        return false;
      out.Line("loop-statement", {Named("loop", loop), Named("kind", kind), Verbatim(text)});
      return true;
    }
    if (key[0] == 'J') {
      const std::string report = TextAt(key, Position{2}, 10);
      const int loop = ByteAt(key, Position{12});
      auto l = DecodeReportLoopKey(key, report, loop);
      if (!l || TrimNuls(EncodeReportLoopKey(report, loop, *l)) != key || !IsValidName(report, 8) ||
          loop < 1 || loop > 10 || !IsValidName(l->file, 10))
        return false;
      std::vector<std::string> parts{Named("report", report), Named("loop", loop),
                                     Named("file", l->file)};
      // Order 0 is left out because ReadItem takes 0 when order= is missing.
      if (l->order) parts.push_back(Named("order", l->order));
      out.Line("report-loop", parts);
      return true;
    }
    return false;
  }

  // Bad values are reported through r, and the branch still runs on to add its key, so one pass
  // can report several problems. False means only that the keyword is not one of these four.
  bool ReadItem(ItemReader& r, const std::string& keyword, KeyList& keys) override {
    if (keyword == "program") {
      ProgramDefinitionHeader h;
      h.reserved = r.Required("the program name");
      if (auto p = NameProblem("program name", h.reserved, 8); !p.empty()) r.Error(p);
      h.description = r.Next().value_or("");
      if (h.description.size() > kDescriptionWidth)
        r.Error("the program description is longer than 25 characters");
      keys.Add(TrimNuls(EncodeProgramDefinitionHeader(h)), r.Line());
    } else if (keyword == "report-info") {
      ProgramInfo info;
      info.report_name = ReportName(r);
      info.printer_name = r.Text("printer", 10);
      info.form_length = static_cast<int>(r.Number("form-length", 0, 255, 66));
      info.printable_lines = static_cast<int>(r.Number("lines", 0, 255, 60));
      // Stands when paper-width= is left out; export writes the width each time.
      info.paper_width = 8.0f;
      if (auto w = r.Named("paper-width")) {
        auto [p, ec] = std::from_chars(w->data(), w->data() + w->size(), info.paper_width);
        // The number must use up the whole value: for "8.5in" from_chars stops at the i, p falls
        // short of the end and the value is refused.
        if (ec != std::errc() || p != w->data() + w->size() || info.paper_width < 0 ||
            info.paper_width > 1e6f)
          r.Error("'paper-width' must be a decimal number of inches, not '" + *w + "'");
      }
      keys.Add(TrimNuls(EncodeProgramInfoKey(info)), r.Line());
    } else if (keyword == "report-loop") {
      const std::string report = ReportName(r);
      const int loop = static_cast<int>(r.Number("loop", 1, 10, 1));
      ReportLoop l;
      l.file = r.Text("file", 10);
      if (auto p = NameProblem("loop file", l.file, 10); !p.empty()) r.Error(p);
      l.order = static_cast<int>(r.Number("order", 0, 255, 0));
      keys.Add(TrimNuls(EncodeReportLoopKey(report, loop, l)), r.Line());
    } else if (keyword == "loop-statement") {
      const int loop = static_cast<int>(r.Number("loop", 1, 10, 1));
      const int kind = static_cast<int>(r.Number("kind", 1, 2, 1));
      const std::string text = r.Next().value_or("");
      if (text.find('\0') != std::string::npos) r.Error("a statement holds no NUL byte");
      // With the four bytes before the text, 106 makes 110, the number given to KeyedKind below.
      if (text.size() > 106) r.Error("a loop statement holds at most 106 characters");
      // The search key is trimmed before the text is added, so that no NUL padding comes between
      // the kind and the text, which FormatKey expects at index 4. The kind is at least 1, so
      // trimming does not remove it.
      keys.Add(TrimNuls(LoopStatementSearchKey(loop, kind) + text), r.Line());
    } else {
      return false;
    }
    return true;
  }

 private:
  // Shared by report-info and report-loop. A missing report= is checked as an empty name, not
  // passed over.
  static std::string ReportName(ItemReader& r) {
    std::string report = r.Named("report").value_or("");
    if (auto p = NameProblem("report name", report, 8); !p.empty()) r.Error(p);
    return report;
  }
};

}  // namespace

std::unique_ptr<FileKind> MakeProgramDefinitionKind() {
  // The lambda makes a new form at each call, so no form is shared between calls.
  return std::make_unique<KeyedKind>("program-definition", 110, []() -> std::unique_ptr<KeyedForm> {
    return std::make_unique<ProgramDefinitionForm>();
  });
}

}  // namespace morvan::designtext
