// Text files kept line for line:
//     [newline lf|cr]      (lines end with CR LF when not given)
//     |LINE
//     [no-final-newline]   (the last line has no line end)
// A line end of another kind inside a line shows as its escape, so every
// byte survives.

#include <string_view>

#include "tools/designtext/kinds.h"

namespace morvan::designtext {

namespace {

// Only lf and cr are told apart here; another name gives CR LF, so Import still has a terminator
// to join with after it has reported a bad newline value.
const char* Terminator(const std::string& name) {
  if (name == "lf") return "\n";
  if (name == "cr") return "\r";
  return "\r\n";
}

class LinesKind : public FileKind {
 public:
  explicit LinesKind(const char* name) : name_(name) {}
  const char* Name() const override { return name_; }
  bool Keyed() const override { return false; }

  void Export(const FileContent& file, TextOut& out) const override {
    const std::string& bytes = file.bytes;
    std::string newline = "crlf";
    // One CR LF anywhere settles on CR LF; a lone LF counts only without one, and CR only when
    // there is no LF either. So "a\nb\r\n" is taken as crlf and gives a single line with the LF
    // inside it.
    if (bytes.find("\r\n") == std::string::npos) {
      if (bytes.find('\n') != std::string::npos)
        newline = "lf";
      else if (bytes.find('\r') != std::string::npos)
        newline = "cr";
    }
    if (newline != "crlf") out.Line("newline", {newline});
    const std::string_view end = Terminator(newline);
    size_t start = 0;
    // Each pass cuts one line off at start. With lf, "a\nb" gives |a, |b and no-final-newline,
    // while "a\nb\n" gives just the two lines. An empty file writes nothing and imports as empty
    // again.
    while (start < bytes.size()) {
      size_t at = bytes.find(end, start);
      if (at == std::string::npos) {
        out.Line(Verbatim(bytes.substr(start)));
        out.Line("no-final-newline");
        return;
      }
      out.Line(Verbatim(bytes.substr(start, at - start)));
      start = at + end.size();
    }
  }

  FileContent Import(const Section& section, Diagnostics& diag) const override {
    FileContent content;
    std::string newline = "crlf";
    bool final_newline = true;
    std::vector<std::string> lines;
    for (const auto& item : section.items) {
      ItemReader r(section, item, diag);
      if (item.keyword == "|") {
        if (!final_newline) r.Error("a line after no-final-newline");
        lines.push_back(r.Next().value_or(""));
      } else if (item.keyword == "newline") {
        newline = r.Required("crlf, lf or cr");
        if (newline != "crlf" && newline != "lf" && newline != "cr")
          r.Error("'newline' must be crlf, lf or cr, not '" + newline + "'");
        if (!lines.empty()) r.Error("'newline' must come before the first line");
      } else if (item.keyword == "no-final-newline") {
        if (lines.empty()) r.Error("no-final-newline without a line");
        final_newline = false;
      } else {
        r.Error("unknown item '" + item.keyword + "' in a " + name_ + " (its lines begin with |)");
        continue;
      }
      r.Finish();
    }
    const std::string end = Terminator(newline);
    for (size_t i = 0; i < lines.size(); ++i) {
      content.bytes += lines[i];
      // The terminator goes between lines, and after the last one only while final_newline still
      // holds.
      if (i + 1 < lines.size() || final_newline) content.bytes += end;
    }
    return content;
  }

 private:
  // Held as a pointer and not copied, so the caller's string must outlive this object, as a
  // literal does.
  const char* name_;
};

}  // namespace

std::unique_ptr<FileKind> MakeLinesKind(const char* name) {
  return std::make_unique<LinesKind>(name);
}

}  // namespace morvan::designtext
