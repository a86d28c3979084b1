/*
 * Runs one trum command on one index file and turns the result into text and an exit status. Run
 * picks the command, checks its arguments and opens the file before it hands over to a command
 * method; create alone skips the open. Keys are parsed and length-checked on the way in and
 * formatted on the way out, where the plain display leaves off the two suffix bytes of a D file.
 * Adding, loading and deleting go through an engine batch that must be committed to take effect.
 * Errors go to the error stream and end in status 1.
 */
#include "tools/trum_tool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>

#include "keyed/engine.h"
#include "keyed/key_text.h"
#include "platform/program_version.h"

namespace morvan::tools {

namespace {

using keyed::Engine;

// A run works on a single file, so Create or Open and the engine calls after them share this one
// channel.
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

// Keeps references to the streams, which must outlive it. Apart from Create, the command methods
// need the channel that Run has opened, and Fail needs file_ to be set.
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
  // The engine's text follows what directly, so a caller that names a key or line adds the
  // separator itself: Fail("K: ", e) on U.X prints "trum: U.X: K: " and then the error text.
  int Fail(const std::string& what, int code) {
    err_ << "trum: " << file_ << ": " << what << keyed::EngineErrorText(code) << "\n";
    return 1;
  }
  // Returns an exit status, not an engine code. The length and flag received here are dropped,
  // since later code asks the engine for them again.
  int Open() {
    int length = 0;
    char flag = 0;
    int e = engine_.Open(kChannel, file_, length, flag);
    return e ? Fail("", e) : 0;
  }
  int UserLength() const {
    // The engine's length counts the two suffix bytes of a D file: one created with length 4 has 6
    // here and gives back 4.
    return engine_.KeyLength(kChannel) - (engine_.DuplicateFlag(kChannel) == 'D' ? 2 : 0);
  }
  // Parses a key for the open file; longest is the most bytes it may have.
  bool Key(const std::string& text, int longest, std::string& key, const std::string& where) {
    std::string problem;
    if (KeyProblem(text, longest, key, problem)) return true;
    err_ << "trum: " << file_ << ": " << where << problem << "\n";
    return false;
  }
  // Shared by Key, which prints the problem at once, and Load, which holds it back until the
  // earlier lines have been tried. The length test counts parsed bytes, not characters typed: \x4B
  // is four characters but one byte. The key is not padded here.
  static bool KeyProblem(const std::string& text, int longest, std::string& key,
                         std::string& problem) {
    if (!keyed::ParseKeyText(text, key, problem)) return false;
    if (static_cast<int>(key.size()) > longest) {
      problem = "key of " + std::to_string(key.size()) + " bytes is longer than the key length " +
                std::to_string(longest);
      return false;
    }
    return true;
  }
  // The stored key as shown: without the suffix bytes in a "D" file.
  std::string Shown(const std::string& key) const {
    // The cut must come before the formatting. The stored bytes 41 00 00 00 00 01 are cut to 41 00
    // 00 00 and shown as A; with the suffix still there, the NULs would not be trailing and would
    // be written out.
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
  // The option counts only between dump and the file name. After the file name it is a leftover
  // argument and gives a usage error.
  if (command == "dump" && !rest.empty() && rest[0] == "--hex") {
    hex = true;
    rest.erase(rest.begin());
  }
  if (rest.empty()) return Usage("no file named");
  file_ = rest[0];
  rest.erase(rest.begin());

  // Goes ahead of Open because the file to be made need not exist yet.
  if (command == "create") return Create(rest);
  // The command and its number of arguments are checked before Open, so a mistyped command line
  // gets the usage text even when the file is missing.
  if (command != "add" && command != "load" && command != "del" && command != "dump" &&
      command != "find" && command != "info" && command != "check")
    return Usage("unknown command '" + command + "'");
  if ((command == "add" || command == "del") && rest.empty()) return Usage("no key given");
  if (command == "find" && rest.size() != 1) return Usage("find takes one key");
  if ((command == "dump" || command == "info" || command == "check") && !rest.empty())
    return Usage(command + " takes only the file");
  if (command == "load" && rest.size() > 1) return Usage("load takes one key file");
  // Open has already printed its message, so its status is passed on as it is.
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
    // stoi stops at the first character that is not part of the number: "12x" gives 12 with used
    // at 2, which differs from the size 3 and is refused. Text without a number, or a number too
    // big for int, throws instead.
    length = std::stoi(args[0], &used);
    if (used != args[0].size()) return Usage("key length must be a number");
  } catch (const std::exception&) {
    return Usage("key length must be a number");
  }
  const std::string flag = args.size() > 1 ? args[1] : "U";
  // A longer or empty word is refused here; a single wrong letter such as Q is left for the engine
  // to refuse.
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

// The positions of the keys (width bytes each, one after another) in key
// order; equal keys keep the order they were given in.
std::vector<std::uint32_t> KeyOrder(const std::string& keys, size_t width) {
  // A width of zero gives no entries and avoids dividing by zero.
  const size_t n = width ? keys.size() / width : 0;
  struct Entry {
    std::uint64_t head;  // the first eight bytes, big-endian: most keys differ there
    std::uint32_t index;
  };
  std::vector<Entry> entries(n);
  bool sorted = true;
  for (size_t i = 0; i < n; ++i) {
    // A key shorter than eight bytes is filled up with zeros on the right, so comparing heads as
    // numbers gives byte order: with width 4, K becomes 4B00000000000000 in hex. The cast keeps
    // bytes from 80 up from being sign-extended.
    std::uint64_t head = 0;
    for (size_t b = 0; b < 8; ++b)
      head = head << 8 | (b < width ? static_cast<unsigned char>(keys[i * width + b]) : 0u);
    entries[i] = {head, static_cast<std::uint32_t>(i)};
    // Equal neighbours count as sorted, since they already stand in the order given. Once one pair
    // is out of order, the remaining comparisons are skipped.
    if (i > 0 && sorted)
      sorted = std::string_view(keys.data() + (i - 1) * width, width) <=
               std::string_view(keys.data() + i * width, width);
  }
  if (!sorted) {
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
      if (a.head != b.head) return a.head < b.head;
      // Equal heads mean that the first eight bytes agree, so only the rest is compared. With a
      // width of eight or less the head already holds the whole key.
      if (width > 8) {
        int c = std::memcmp(keys.data() + a.index * width + 8, keys.data() + b.index * width + 8,
                            width - 8);
        if (c != 0) return c < 0;
      }
      // std::sort may swap equal elements; comparing positions last keeps equal keys in the order
      // given, which Load relies on to report the right line.
      return a.index < b.index;
    });
  }
  std::vector<std::uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = entries[i].index;
  return order;
}

int Tool::Load(const std::vector<std::string>& args) {
  std::ifstream file_in;
  std::istream* source = &in_;
  // A key file is opened by its plain system name, not through the FileSystem that resolves the
  // index name. Without an argument, or with "-", the keys come from in_.
  if (!args.empty() && args[0] != "-") {
    file_in.open(args[0], std::ios::binary);
    if (!file_in) {
      err_ << "trum: " << args[0] << ": cannot read\n";
      return 1;
    }
    source = &file_in;
  }
  // The keys are read first and added in key order: an index grows far
  // faster in order than at random places. The outcome is the same as
  // adding them line by line: the keys of the lines before the first bad
  // one are added, and the first line (in file order) whose key is refused
  // is the one reported, since stable sorting keeps equal keys in file order.
  const size_t width = static_cast<size_t>(UserLength());
  std::string keys;  // width bytes a key, NUL-padded as the engine pads them
  std::vector<long> lines;
  // The lines written with escapes, as given, for the message that names a
  // refused key; every other line is its key's own text form.
  std::map<long, std::string> escaped;
  std::string line, key, problem, bad_line_message;
  long number = 0;
  while (std::getline(*source, line)) {
    // Blank lines are counted before they are skipped, so the numbers in messages match the lines
    // of the input.
    ++number;
    // Takes off the CR of a CR LF line end. A key that really ends in that byte has to be written
    // with \x0D.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Reading stops at the first bad line, but the message waits: an earlier line may still be
    // refused by the engine, and that one is reported instead.
    if (!KeyProblem(line, UserLength(), key, problem)) {
      bad_line_message = "line " + std::to_string(number) + ": " + problem;
      break;
    }
    if (line.find('\\') != std::string::npos) escaped[number] = line;
    // The fixed width lets key_at find key i at i * width. Entry i of lines is the line number of
    // that same key, so both must grow together.
    key.resize(width, '\0');
    keys += key;
    lines.push_back(number);
  }
  // Reaching the end of the input also stops getline but does not set bad(); only a real read
  // failure does.
  if (bad_line_message.empty() && source->bad()) {
    err_ << "trum: read error\n";
    return 1;
  }
  auto key_at = [&](std::uint32_t i) {
    return std::string_view(keys.data() + static_cast<size_t>(i) * width, width);
  };
  const std::vector<std::uint32_t> order = KeyOrder(keys, width);

  if (int e = engine_.BeginBatch(kChannel)) return Fail("", e);
  // A refused key does not end the batch: the rest go on, so that the
  // first refused line of the file can be told.
  long refused_line = 0;
  int refused_error = 0;
  std::string stored;
  for (std::uint32_t i : order) {
    stored.assign(key_at(i));
    int e = engine_.Add(kChannel, stored, 1);
    if (e == keyed::kOk) continue;
    if (refused_line == 0 || lines[i] < refused_line) {
      refused_line = lines[i];
      refused_error = e;
    }
    if (e != keyed::kKeyAlreadyOnFile) break;  // the file itself failed
  }
  // Comes before the bad line's message because every key tried stands on a line before the bad
  // one.
  if (refused_line != 0) {
    auto it = escaped.find(refused_line);
    std::string text;
    if (it != escaped.end()) {
      text = it->second;
    } else {
      // The line numbers only rise, so a binary search finds the key's position, which is also its
      // position in keys.
      const auto at = std::lower_bound(lines.begin(), lines.end(), refused_line) - lines.begin();
      text = keyed::FormatKeyText(std::string(key_at(static_cast<std::uint32_t>(at))));
    }
    return Fail("line " + std::to_string(refused_line) + ": " + text + ": ", refused_error);
  }
  if (!bad_line_message.empty()) {
    err_ << "trum: " << file_ << ": " << bad_line_message << "\n";
    return 1;  // closing undoes the batch
  }
  if (int e = engine_.CommitBatch(kChannel)) return Fail("", e);
  const size_t added = lines.size();
  out_ << added << (added == 1 ? " key" : " keys") << " added\n";
  return 0;
}

int Tool::Delete(const std::vector<std::string>& args) {
  if (int e = engine_.BeginBatch(kChannel)) return Fail("", e);
  for (const auto& text : args) {
    std::string key;
    // The limit is the full stored length, unlike in Add, so in a D file the two suffix bytes may
    // be given as well.
    if (!Key(text, engine_.KeyLength(kChannel), key, "")) return 1;
    if (int e = engine_.Delete(kChannel, key)) return Fail(text + ": ", e);
  }
  if (int e = engine_.CommitBatch(kChannel)) return Fail("", e);
  return 0;
}

int Tool::Dump(bool hex) {
  const size_t shown = static_cast<size_t>(UserLength());
  std::string text;
  int e = engine_.ScanKeys(kChannel, [&](std::string_view key, int) {
    if (hex) {
      keyed::AppendKeyHex(key, text);
      text += "  ";
    }
    // The hex column above takes the whole stored key, suffix included; the text column is cut to
    // the user's part.
    keyed::AppendKeyText(key.substr(0, shown), text);
    text.push_back('\n');
    // Output is gathered and written in blocks of about 64 KB instead of once per key. The write
    // after the scan sends what is left, also when the scan ended in an error.
    if (text.size() >= 1 << 16) {
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
    return true;
  });
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  return e == keyed::kOk ? 0 : Fail("", e);
}

int Tool::Find(const std::string& text) {
  std::string key;
  // As in Delete, the key may be as long as the stored key, suffix included. The answer is shown
  // without it.
  if (!Key(text, engine_.KeyLength(kChannel), key, "")) return 1;
  std::string found;
  int record = 0;
  if (int e = engine_.Find(kChannel, keyed::EngineFunction::kFindNotBelow, key, found, record))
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
  // An engine error means that the check itself could not be done; damage found by the check comes
  // back in problems, one message each.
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
  // The Tool, and the engine in it, last for this one command, so a batch left open by an early
  // return does not reach the next one.
  Tool tool(in, out, err, fs);
  return tool.Run(args);
}

}  // namespace morvan::tools
