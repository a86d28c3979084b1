#include "tools/trum_tool.h"

#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>

#include "keyed/engine.h"
#include "keyed/key_text.h"
#include "platform/program_version.h"

namespace morvan::tools {

namespace {

using keyed::Engine;

constexpr int kChannel = 1;

const char kUsage[] =
    "usage: trum COMMAND FILE [ARGUMENTS]\n"
    "       trum --help | --version\n"
    "\n"
    "  create FILE KEYLEN [U|D]  make an empty index (D: equal keys allowed)\n"
    "  add FILE KEY...           add keys (record number 1)\n"
    "  load FILE [KEYFILE]       add the keys of KEYFILE (or standard input),\n"
    "                            one per line, all or none\n"
    "  del FILE KEY...           delete keys (in a D file: the first equal key)\n"
    "  dump [--hex] FILE         every key in key order, one per line\n"
    "  find FILE KEY             the first key not below KEY\n"
    "  info FILE                 key length, duplicate flag, number of keys\n"
    "  check FILE                check the whole file (exit status 1 when damaged)\n"
    "\n"
    "Keys: bytes 32-126 stand for themselves except \\, which is written \\\\;\n"
    "\\xHH is any byte. Trailing NUL bytes are left off on output and implied\n"
    "on input. In a D file keys are shown without their two suffix bytes.\n"
    "FILE is a DOS name: case does not matter and \\ separates directories.\n";

class Tool {
 public:
  Tool(std::istream& in, std::ostream& out, std::ostream& err, platform::FileSystem& fs)
      : in_(in), out_(out), err_(err), engine_(fs) {}

  int Run(const std::vector<std::string>& args);

 private:
  int Usage(const std::string& problem) {
    err_ << "trum: " << problem << "\n" << kUsage;
    return 1;
  }
  int Fail(const std::string& what, int code) {
    err_ << "trum: " << file_ << ": " << what << keyed::EngineErrorText(code) << "\n";
    return 1;
  }
  int Open() {
    int length = 0;
    char flag = 0;
    int e = engine_.Open(kChannel, file_, length, flag);
    return e ? Fail("", e) : 0;
  }
  int UserLength() const {
    return engine_.KeyLength(kChannel) - (engine_.DuplicateFlag(kChannel) == 'D' ? 2 : 0);
  }
  // Parses a key for the open file; longest is the most bytes it may have.
  bool Key(const std::string& text, int longest, std::string& key, const std::string& where) {
    std::string error;
    if (!keyed::ParseKeyText(text, key, error)) {
      err_ << "trum: " << file_ << ": " << where << error << "\n";
      return false;
    }
    if (static_cast<int>(key.size()) > longest) {
      err_ << "trum: " << file_ << ": " << where << "key of " << key.size()
           << " bytes is longer than the key length " << longest << "\n";
      return false;
    }
    return true;
  }
  // The stored key as shown: without the suffix bytes in a "D" file.
  std::string Shown(const std::string& key) const {
    return keyed::FormatKeyText(key.substr(0, static_cast<size_t>(UserLength())));
  }

  int Create(const std::vector<std::string>& args);
  int Add(const std::vector<std::string>& args);
  int Load(const std::vector<std::string>& args);
  int Delete(const std::vector<std::string>& args);
  int Dump(bool hex);
  int Find(const std::string& text);
  int Info();
  int Check();

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  Engine engine_;
  std::string file_;
};

int Tool::Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("no command");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out_ << kUsage;
    return 0;
  }
  if (command == "--version" || command == "-V") {
    out_ << platform::VersionLine("trum");
    return 0;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  bool hex = false;
  if (command == "dump" && !rest.empty() && rest[0] == "--hex") {
    hex = true;
    rest.erase(rest.begin());
  }
  if (rest.empty()) return Usage("no file named");
  file_ = rest[0];
  rest.erase(rest.begin());

  if (command == "create") return Create(rest);
  if (command != "add" && command != "load" && command != "del" && command != "dump" &&
      command != "find" && command != "info" && command != "check")
    return Usage("unknown command '" + command + "'");
  if ((command == "add" || command == "del") && rest.empty()) return Usage("no key given");
  if (command == "find" && rest.size() != 1) return Usage("find takes one key");
  if ((command == "dump" || command == "info" || command == "check") && !rest.empty())
    return Usage(command + " takes only the file");
  if (command == "load" && rest.size() > 1) return Usage("load takes one key file");
  if (int e = Open()) return e;
  if (command == "add") return Add(rest);
  if (command == "load") return Load(rest);
  if (command == "del") return Delete(rest);
  if (command == "dump") return Dump(hex);
  if (command == "find") return Find(rest[0]);
  if (command == "info") return Info();
  return Check();
}

int Tool::Create(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return Usage("create takes FILE KEYLEN [U|D]");
  int length = 0;
  try {
    size_t used = 0;
    length = std::stoi(args[0], &used);
    if (used != args[0].size()) return Usage("key length must be a number");
  } catch (const std::exception&) {
    return Usage("key length must be a number");
  }
  const std::string flag = args.size() > 1 ? args[1] : "U";
  if (flag.size() != 1) return Fail("", keyed::kBadDuplicateFlag);
  if (int e = engine_.Create(kChannel, file_, length, flag)) return Fail("", e);
  return 0;
}

int Tool::Add(const std::vector<std::string>& args) {
  // All keys or none: one bad key leaves the file as it was.
  if (int e = engine_.BeginBatch(kChannel)) return Fail("", e);
  for (const auto& text : args) {
    std::string key;
    if (!Key(text, UserLength(), key, "")) return 1;  // closing undoes the batch
    if (int e = engine_.Add(kChannel, key, 1)) return Fail(text + ": ", e);
  }
  if (int e = engine_.CommitBatch(kChannel)) return Fail("", e);
  return 0;
}

int Tool::Load(const std::vector<std::string>& args) {
  std::ifstream file_in;
  std::istream* source = &in_;
  if (!args.empty() && args[0] != "-") {
    file_in.open(args[0], std::ios::binary);
    if (!file_in) {
      err_ << "trum: " << args[0] << ": cannot read\n";
      return 1;
    }
    source = &file_in;
  }
  if (int e = engine_.BeginBatch(kChannel)) return Fail("", e);
  std::string line;
  long number = 0, added = 0;
  while (std::getline(*source, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    std::string key;
    if (!Key(line, UserLength(), key, where)) return 1;
    if (int e = engine_.Add(kChannel, key, 1)) return Fail(where + line + ": ", e);
    ++added;
  }
  if (source->bad()) {
    err_ << "trum: read error\n";
    return 1;
  }
  if (int e = engine_.CommitBatch(kChannel)) return Fail("", e);
  out_ << added << (added == 1 ? " key" : " keys") << " added\n";
  return 0;
}

int Tool::Delete(const std::vector<std::string>& args) {
  if (int e = engine_.BeginBatch(kChannel)) return Fail("", e);
  for (const auto& text : args) {
    std::string key;
    if (!Key(text, engine_.KeyLength(kChannel), key, "")) return 1;
    if (int e = engine_.Delete(kChannel, key)) return Fail(text + ": ", e);
  }
  if (int e = engine_.CommitBatch(kChannel)) return Fail("", e);
  return 0;
}

int Tool::Dump(bool hex) {
  std::string key;
  int record = 0;
  int e = engine_.Find(kChannel, keyed::kFindFirst, "", key, record);
  while (e == keyed::kOk) {
    if (hex) out_ << keyed::KeyHex(key) << "  ";
    out_ << Shown(key) << "\n";
    e = engine_.Find(kChannel, keyed::kNext, "", key, record);
  }
  return e == keyed::kKeyNotFound ? 0 : Fail("", e);
}

int Tool::Find(const std::string& text) {
  std::string key;
  if (!Key(text, engine_.KeyLength(kChannel), key, "")) return 1;
  std::string found;
  int record = 0;
  if (int e = engine_.Find(kChannel, keyed::kFindNotBelow, key, found, record))
    return Fail(text + ": ", e);
  out_ << Shown(found) << "\n";
  return 0;
}

int Tool::Info() {
  std::int64_t count = 0;
  if (int e = engine_.KeyCount(kChannel, count)) return Fail("", e);
  const char flag = engine_.DuplicateFlag(kChannel);
  out_ << "key length: " << UserLength();
  if (flag == 'D') out_ << " (" << engine_.KeyLength(kChannel) << " with the duplicate suffix)";
  out_ << "\nduplicates: " << flag << "\nkeys: " << count << "\n";
  return 0;
}

int Tool::Check() {
  std::vector<std::string> problems;
  if (int e = engine_.CheckIntegrity(kChannel, problems)) return Fail("", e);
  if (!problems.empty()) {
    err_ << "trum: " << file_ << ": damaged\n";
    for (const auto& p : problems) err_ << "  " << p << "\n";
    return 1;
  }
  std::int64_t count = 0;
  engine_.KeyCount(kChannel, count);
  out_ << file_ << ": ok, " << count << (count == 1 ? " key" : " keys") << "\n";
  return 0;
}

}  // namespace

int RunTrum(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, platform::FileSystem& fs) {
  Tool tool(in, out, err, fs);
  return tool.Run(args);
}

}  // namespace morvan::tools
