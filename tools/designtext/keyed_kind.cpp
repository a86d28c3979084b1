/*
 * Turns a keyed index into text lines and back, with a KeyedForm made afresh for each run
 * supplying the kind's own lines. Export offers the form one key after another and falls back to a
 * key line. Import gathers the keys of all lines into a KeyList, lets the form complete it, then
 * checks it against the final key length and duplicates flag and fills the index.
 */
#include "tools/designtext/keyed_kind.h"

#include <algorithm>

namespace morvan::designtext {

// Only NULs at the end go; one between other bytes stays, and a key of nothing but NULs becomes
// empty.
std::string TrimNuls(const std::string& key) {
  size_t end = key.size();
  while (end > 0 && key[end - 1] == '\0') --end;
  return key.substr(0, end);
}

bool SameWithoutTrailingNuls(std::string_view bytes, std::string_view key) {
  // TrimNuls never yields a key ending in NUL, so such a key cannot match.
  if (!key.empty() && key.back() == '\0') return false;
  if (bytes.size() < key.size() || bytes.substr(0, key.size()) != key) return false;
  return bytes.find_first_not_of('\0', key.size()) == std::string_view::npos;
}

void KeyedKind::Export(const FileContent& file, TextOut& out) const {
  const IndexContent& index = file.index;
  auto form = make_form_();
  if (index.key_length != usual_key_length_)
    out.Line("key-length", {std::to_string(index.key_length)});
  if (index.duplicates == 'D') out.Line("duplicates", {"D"});
  // Room for a line of about a key's length for every key, taken at once:
  // the text of a large index is then never copied as it grows.
  out.Raw().reserve(out.Raw().size() + index.keys.bytes() + 16 * index.keys.size());
  form->BeginExport(index, out);
  std::string key;  // each key in turn, in one string that keeps its room
  for (const auto& [bytes, record] : index.keys) {
    key.assign(bytes);
    // A record number other than 1 keeps the form from seeing the key, so its running position
    // stays put, as it does when import meets the key line. Routines 1, 2, 3 with record 5 on the
    // second thus write position=3 on the third.
    if (record != 1 || !form->FormatKey(key, out)) {
      std::vector<std::string> parts{Quoted(key)};
      if (record != 1) parts.push_back(Named("record", record));
      out.Line("key", parts);
    }
  }
}

FileContent KeyedKind::Import(const Section& section, Diagnostics& diag) const {
  FileContent content;
  content.keyed = true;
  IndexContent& index = content.index;
  auto form = make_form_();
  index.key_length = usual_key_length_;
  int length_line = 0;
  KeyList keys;
  for (const auto& item : section.items) {
    ItemReader r(section, item, diag);
    if (item.keyword == "key-length") {
      index.key_length =
          static_cast<int>(r.NumberValue(r.Required("a number"), "key-length", 1, 110));
      length_line = item.line;
    } else if (item.keyword == "duplicates") {
      std::string flag = r.Required("U or D");
      if (flag == "U" || flag == "u" || flag == "D" || flag == "d")
        index.duplicates = static_cast<char>(std::toupper(static_cast<unsigned char>(flag[0])));
      else
        r.Error("'duplicates' must be U or D, not '" + flag + "'");
    } else if (item.keyword == "key") {
      std::string key = r.Required("a key");
      const int record = static_cast<int>(r.Number("record", -32768, 65535, 1));
      if (r.Finish()) keys.Add(TrimNuls(key), item.line, record);
      continue;
    } else if (!form->ReadItem(r, item.keyword, keys)) {
      r.Error("unknown item '" + item.keyword + "' in a " + Name());
      continue;
    }
    r.Finish();
  }
  // The form may add keys here, so this runs before the checks below. Those wait for the last line
  // because key-length and duplicates may stand after the keys.
  form->Complete(section, diag, keys);
  // A kind whose usual length is 110 needs a key-length line of 108 or less once duplicates D is
  // given.
  if (index.duplicates == 'D' && index.key_length > 108)
    diag.Error(section.text_file, length_line ? length_line : section.line,
               "a file with equal keys holds keys of at most 108 bytes");
  // Each continue only ends the checks of one key; a key reported here still enters the index
  // below, so a caller must go by diag.
  std::map<std::string, int> seen;
  for (size_t i = 0; i < keys.keys.size(); ++i) {
    const std::string& key = keys.keys[i].first;
    const int line = keys.lines[i];
    if (key.empty()) {
      diag.Error(section.text_file, line, "an empty key");
      continue;
    }
    if (static_cast<int>(key.size()) > index.key_length) {
      diag.Error(section.text_file, line,
                 "key of " + std::to_string(key.size()) + " bytes is longer than the key length " +
                     std::to_string(index.key_length));
      continue;
    }
    if (index.duplicates == 'U') {
      auto [it, fresh] = seen.emplace(key, line);
      if (!fresh) {
        diag.Error(section.text_file, line,
                   "the same key as on line " + std::to_string(it->second) + " (keys are unique)");
        continue;
      }
    }
  }
  size_t bytes = 0;
  for (const auto& [key, record] : keys.keys) bytes += key.size();
  index.keys.Reserve(keys.keys.size(), bytes);
  for (auto& [key, record] : keys.keys) {
    index.keys.Add(key, record);
    std::string().swap(key);  // its memory serves the keys still to come
  }
  return content;
}

}  // namespace morvan::designtext
