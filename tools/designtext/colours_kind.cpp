// The colour file (.CLR) of a system:
//     colour A foreground=7 intense=0 background=1      (entries A to K)
// A left-out entry or value takes foreground 7, intense 0, background 0. A
// file that is not exactly what the painter writes is kept line for line
// instead (as the lines kinds do).

#include "designs/colour_file.h"
#include "tools/designtext/kinds.h"

namespace morvan::designtext {

namespace {

// What a left-out entry or value takes.
ColourScheme Defaults() {
  return ColourScheme{};
}

class ColoursKind : public FileKind {
 public:
  ColoursKind() : lines_(MakeLinesKind("colours")) {}
  const char* Name() const override { return "colours"; }
  bool Keyed() const override { return false; }

  void Export(const FileContent& file, TextOut& out) const override {
    const ColourScheme scheme = ParseColourFile(file.bytes, Defaults());
    if (FormatColourFile(scheme) != file.bytes) {
      lines_->Export(file, out);
      return;
    }
    for (size_t e = 0; e < scheme.size(); ++e)
      out.Line(
          "colour",
          {std::string(1, static_cast<char>('A' + e)), Named("foreground", scheme[e].foreground),
           Named("intense", scheme[e].intense), Named("background", scheme[e].background)});
  }

  FileContent Import(const Section& section, Diagnostics& diag) const override {
    for (const auto& item : section.items)
      if (item.keyword == "|") return lines_->Import(section, diag);
    ColourScheme scheme = Defaults();
    for (const auto& item : section.items) {
      ItemReader r(section, item, diag);
      if (item.keyword != "colour") {
        r.Error("unknown item '" + item.keyword + "' in a colours file");
        continue;
      }
      const std::string entry = r.Required("the entry letter A-K");
      if (entry.size() != 1 || entry[0] < 'A' ||
          entry[0] >= 'A' + static_cast<int>(scheme.size())) {
        r.Error("colour entry '" + entry + "' is not one of A-K");
        r.Finish();
        continue;
      }
      auto& e = scheme[static_cast<size_t>(entry[0] - 'A')];
      if (auto v = r.Named("foreground")) {
        e.foreground = static_cast<int>(r.NumberValue(*v, "foreground", 0, 14));
        if (e.foreground > 7 && e.foreground != kUnderlineForeground)
          r.Error("'foreground' must be 0-7, or 14 for underline");
      }
      e.intense = static_cast<int>(r.Number("intense", 0, 1, e.intense));
      e.background = static_cast<int>(r.Number("background", 0, 7, e.background));
      r.Finish();
    }
    FileContent content;
    content.bytes = FormatColourFile(scheme);
    return content;
  }

 private:
  std::unique_ptr<FileKind> lines_;
};

}  // namespace

std::unique_ptr<FileKind> MakeColoursKind() {
  return std::make_unique<ColoursKind>();
}

}  // namespace morvan::designtext
