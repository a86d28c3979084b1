/*
 * The command line of designtext: RunDesigntext picks the command and passes on the remaining
 * arguments, with dir as the base for relative names. Export reads design files and prints their
 * text forms. Import and check share one path: ReadTexts splits the texts into sections, has the
 * matching kind turn each into file content and runs the cross checks, and only then does Import
 * stage and commit the files, or for check merely count them. Both directions hold back their
 * results until all the input has proved good.
 */
#include "tools/designtext/designtext_tool.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "keyed/engine.h"
#include "platform/file_system.h"
#include "platform/program_version.h"
#include "tools/designtext/cross_checks.h"
#include "tools/designtext/dbf_dictionary.h"
#include "tools/designtext/file_kind.h"
#include "tools/designtext/output_files.h"
#include "tools/designtext/source_files.h"

namespace morvan::designtext {

namespace {

const char kUsage[] =
    "usage: designtext COMMAND ...\n"
    "\n"
    "  export FILE...                  the text form of each file, one after another,\n"
    "                                  on standard output\n"
    "  import [--into DIR] [TEXT...]   write the files the texts describe under DIR\n"
    "                                  (default: the current directory); standard input\n"
    "                                  when no TEXT is given. All or nothing.\n"
    "  check TEXT...                   the checks of import, writing nothing\n"
    "  dbf [--description TEXT] SYSTEM FILE.DBF...\n"
    "                                  the dictionary text of SYSTEM's fields, one\n"
    "                                  database file per table, from the tables' headers\n"
    "  --help, --version\n"
    "\n"
    "Errors are reported as TEXTFILE:LINE: message on standard error.\n"
    "Exit status: 0 done, 1 errors in the texts or a file that could not be read\n"
    "or written (nothing written), 2 a wrong command line.\n"
    "The text forms are described in docs/text-forms.md.\n";

// Returns the exit status, so that callers can report and leave in one statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "designtext: " << problem << "\n" << kUsage;
  return kExitUsage;
}

// The name the header gives: the file as named, relative; a name that
// leaves the current directory is given by its last part.
std::string HeaderName(std::string path) {
  while (path.rfind("./", 0) == 0) path.erase(0, 2);
  std::string problem;
  if (!SafeRelativeName(path, problem)) return BaseOf(path);
  return path;
}

// path with its last part spelt as on disk (the programs find files
// whatever their case).
std::string OnDiskSpelling(const std::string& dir, const std::string& path) {
  platform::FileSystem fs(DirOf(UnderDir(dir, path)));
  const auto found = fs.Resolve(BaseOf(path));
  if (!found) return path;
  const size_t slash = path.find_last_of('/');
  return (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + BaseOf(*found);
}

// The files beside a design that the programs lock it with (docs/locking.md);
// they hold nothing.
bool IsLockFile(const std::string& path) {
  std::string base = BaseOf(path);
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The extensions are four characters long, so the size test asks for a name in front: "REP.RLK"
  // is a lock file, ".RLK" alone is not.
  for (const char* ext : {".SLK", ".RLK", ".LLK"})
    if (base.size() > 4 && base.ends_with(ext)) return true;
  return false;
}

// A failed file does not end the loop, so all failures are reported together, but a single one
// suppresses the whole output. Lock files are left out without counting as failures, so a wildcard
// over a design directory still succeeds.
int Export(const std::vector<std::string>& files, const std::string& dir, std::ostream& out,
           std::ostream& err) {
  if (files.empty()) return Usage(err, "export needs at least one file");
  std::vector<std::string> texts;
  int failed = 0;
  for (const auto& path : files) {
    if (IsLockFile(path)) {
      err << "designtext: " << path << ": a lock file of the programs, left out\n";
      continue;
    }
    try {
      const std::string on_disk = UnderDir(dir, path);
      const FileKind* kind = KindForFile(path);
      // The name decides first. The file itself is looked at only if its name tells nothing, and
      // an index file then gets the generic form.
      if (!kind && IsIndexFile(on_disk)) kind = &GenericIndexKind();
      if (!kind) throw ExportError("unknown kind of file (not a design file of the suite)");
      // Keyed kinds need the index's records, the others the plain bytes.
      FileContent content = kind->Keyed() ? ReadIndexFile(on_disk) : ReadPlainFile(on_disk);
      TextOut text;
      text.Header(HeaderName(OnDiskSpelling(dir, path)), kind->Name());
      kind->Export(content, text);
      texts.push_back(std::move(text.Raw()));
    } catch (const ExportError& e) {
      err << "designtext: " << path << ": " << e.what() << "\n";
      ++failed;
    }
  }
  if (failed) {
    err << "designtext: nothing exported (" << failed << (failed == 1 ? " file" : " files")
        << " could not be read)\n";
    return kExitFailed;
  }
  for (const auto& text : texts) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  // Tested after the flush, so that a full disk or a closed pipe shows in the exit status.
  return out ? kExitOk : kExitFailed;
}

// section points into the vector that ReadTexts fills, which must neither grow nor go away while
// these are in use.
struct ImportedFile {
  const Section* section;
  const FileKind* kind;
  FileContent content;
};

// Reads and checks every text; the files they describe, or nothing.
bool ReadTexts(const std::vector<std::string>& texts, const std::string& dir,
               const std::string& root, std::istream& in, std::vector<Section>& sections,
               std::vector<ImportedFile>& files, Diagnostics& diag) {
  std::vector<std::pair<std::string, std::string>> sources;
  // Without any names, standard input is the only source; it is called "-" in messages, just as
  // when "-" is named.
  if (texts.empty()) {
    std::stringstream buffer;
    buffer << in.rdbuf();
    sources.emplace_back("-", buffer.str());
  }
  for (const auto& name : texts) {
    if (name == "-") {
      std::stringstream buffer;
      buffer << in.rdbuf();
      sources.emplace_back("-", buffer.str());
      continue;
    }
    std::ifstream file(UnderDir(dir, name), std::ios::binary);
    if (!file) {
      diag.Error(name, 0, "cannot be read");
      continue;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    sources.emplace_back(name, buffer.str());
  }
  for (const auto& [name, text] : sources)
    for (auto& s : ReadSections(name, text, diag)) sections.push_back(std::move(s));
  std::map<std::string, const Section*> names;
  for (const auto& section : sections) {
    if (section.kind.empty()) continue;  // a header already reported
    std::string problem;
    if (!SafeRelativeName(section.name, problem)) {
      diag.Error(section.text_file, section.line, problem);
      continue;
    }
    std::string folded;
    // Folded because the programs find files whatever their case: "data\a.rd" and "DATA/A.RD"
    // would be the same file, so the second is refused.
    for (char c : section.name)
      folded += c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto [it, fresh] = names.emplace(folded, &section);
    if (!fresh) {
      diag.Error(section.text_file, section.line,
                 "file " + section.name + " is described twice (also " + it->second->text_file +
                     ":" + std::to_string(it->second->line) + ")");
      continue;
    }
    const FileKind* kind = KindByName(section.kind);
    if (!kind) {
      diag.Error(section.text_file, section.line, "unknown kind '" + section.kind + "'");
      continue;
    }
    // Import reports bad items to diag and still returns content, so the file takes part in the
    // cross checks below.
    files.push_back({&section, kind, kind->Import(section, diag)});
  }
  std::vector<CheckedFile> checked;
  // These pointers into files hold because the loop that fills it has ended.
  for (const auto& f : files) checked.push_back({f.section, f.kind->Name(), &f.content});
  CrossCheck(checked, root, diag);
  // Warnings do not count, so a text that only draws warnings is still imported.
  return diag.Errors() == 0;
}

// Serves both commands: write is true for import and false for check. With false, --into is
// refused as an unknown option and at least one text must be named.
int Import(const std::vector<std::string>& args, const std::string& dir, std::istream& in,
           std::ostream& out, std::ostream& err, bool write) {
  std::string into = ".";
  std::vector<std::string> texts;
  for (size_t i = 0; i < args.size(); ++i) {
    if (write && args[i] == "--into") {
      if (i + 1 >= args.size()) return Usage(err, "--into needs a directory");
      into = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      return Usage(err, "unknown option " + args[i]);
    } else {
      texts.push_back(args[i]);
    }
  }
  if (!write && texts.empty()) return Usage(err, "check needs at least one text");
  std::vector<Section> sections;
  std::vector<ImportedFile> files;
  Diagnostics diag;
  // Also the root where the cross checks look for files that are not in the texts; for check this
  // is dir itself.
  into = UnderDir(dir, into);
  const bool ok = ReadTexts(texts, dir, into, in, sections, files, diag);
  // Printed on success too, as there may be warnings.
  err << diag.Report();
  if (!ok) {
    err << "designtext: " << diag.Errors() << (diag.Errors() == 1 ? " error" : " errors")
        << ", nothing written\n";
    return kExitFailed;
  }
  if (!write) {
    out << files.size() << (files.size() == 1 ? " file" : " files") << " checked\n";
    return kExitOk;
  }
  std::string problem;
  {
    // Every file is staged before the first is committed, so a file that cannot be staged stops
    // the import before Commit is reached.
    StagedFiles staged(into);
    for (const auto& f : files) {
      if (!staged.Stage(f.section->name, f.content, problem)) {
        err << "designtext: " << problem << "; nothing written\n";
        return kExitFailed;
      }
    }
    if (!staged.Commit(problem)) {
      err << "designtext: " << problem << "\n";
      return kExitFailed;
    }
  }
  out << files.size() << (files.size() == 1 ? " file" : " files") << " written\n";
  return kExitOk;
}

}  // namespace

// Absolute names stay as they are, and a dir of "." or "" adds nothing: "a.txt" under "work" is
// "work/a.txt", under "." just "a.txt".
std::string UnderDir(const std::string& dir, const std::string& name) {
  if (name.empty() || name[0] == '/' || dir.empty() || dir == ".") return name;
  return dir + "/" + name;
}

int RunDesigntext(const std::vector<std::string>& args, const std::string& dir, std::istream& in,
                  std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "no command");
  const std::string& command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    // Help that was asked for goes to out with success, while Usage prints the same text to err
    // with a failing status.
    out << kUsage;
    return kExitOk;
  }
  if (command == "--version" || command == "-V") {
    out << platform::VersionLine("designtext");
    return kExitOk;
  }
  if (command == "export") return Export(rest, dir, out, err);
  if (command == "import") return Import(rest, dir, in, out, err, true);
  if (command == "check") return Import(rest, dir, in, out, err, false);
  if (command == "dbf") return DbfDictionary(rest, dir, out, err);
  return Usage(err, "unknown command '" + command + "'");
}

}  // namespace morvan::designtext
