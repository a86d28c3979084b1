// PickField: a page of field definitions read from the system index as the
// user moves, never the whole dictionary at once.

#include <vector>

#include "designs/dictionary_records.h"
#include "keyed/trum3.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/pick_list.h"
#include "toolkit/pick_list_window.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/text_shaping.h"

namespace morvan {

using pick_list::ListKey;
using pick_list::Window;

namespace {

// The field name and the database file of a field definition key.
std::string NameOf(const std::string& key) {
  return TextAt(key, Position{2}, kNameWidth);
}
std::string FileOf(const std::string& key) {
  return TextAt(key, Position{12}, kNameWidth);
}

// The page: the keys of rows 1..n, an empty key for an empty row.
class FieldPage {
 public:
  FieldPage(Context& ctx, int channel, int rows)
      : ctx_(ctx), channel_(channel), keys_(static_cast<size_t>(rows)) {}

  int Rows() const { return static_cast<int>(keys_.size()); }
  const std::string& Key(int row) const { return keys_[static_cast<size_t>(row - 1)]; }
  bool Filled(int row) const { return row >= 1 && row <= Rows() && !Key(row).empty(); }
  int LastFilled() const {
    int row = 0;
    while (row < Rows() && Filled(row + 1)) ++row;
    return row;
  }

  // Row 1 = the first definition not below start, the rest the ones after it.
  void FillFrom(const std::string& start) {
    Clear();
    std::string key;
    if (!Find(start, key)) return;
    keys_[0] = key;
    FillForwardFrom(2);
  }
  // Row 1 = key (already read), the rest the definitions after it.
  void FillFromKey(std::string key) {  // a copy: it may be one of the keys cleared here
    Clear();
    keys_[0] = key;
    std::string after;
    if (Rows() >= 2 && FindAfter(key, after)) {
      keys_[1] = after;
      FillForwardFrom(3);
    }
  }

  // The definition before / after a shown key; false at either end.
  bool Before(const std::string& key, std::string& out) {
    return Result(keyed::TrumFindBefore, FieldSearchKey(NameOf(key), FileOf(key)), out);
  }
  bool FindAfter(const std::string& key, std::string& out) {
    return Result(keyed::TrumFindAfter, FieldKeyPrefix(NameOf(key), FileOf(key)) + '\xff', out);
  }

  void ScrollDown(const std::string& first) {
    keys_.insert(keys_.begin(), first);
    keys_.pop_back();
  }
  void ScrollUp(const std::string& last) {
    keys_.erase(keys_.begin());
    keys_.push_back(last);
  }

  // Page up: old row 1 goes to row n, the definitions before it above; when
  // the start of the dictionary leaves row 1 empty the page is filled
  // forwards from its first filled row.
  void PageUp() {
    const std::string first = keys_[0];
    Clear();
    const int n = Rows();
    keys_[static_cast<size_t>(n - 1)] = first;
    int row = n - 1;
    std::string key;
    if (row >= 1 && Before(first, key)) {
      keys_[static_cast<size_t>(row - 1)] = key;
      for (--row; row >= 1; --row) {
        if (!Step(keyed::TrumPrev, key)) break;
        keys_[static_cast<size_t>(row - 1)] = key;
      }
    }
    if (keys_[0].empty()) {
      int filled = 1;
      while (keys_[static_cast<size_t>(filled - 1)].empty()) ++filled;
      FillFromKey(keys_[static_cast<size_t>(filled - 1)]);
    }
  }

 private:
  using Search = void (*)(keyed::Trum3State&, keyed::Engine&, int, const std::string&, int,
                          std::string&, int&, int&);
  using Move = void (*)(keyed::Trum3State&, keyed::Engine&, int, std::string&, int&, int&);

  void Clear() {
    for (std::string& k : keys_) k.clear();
  }
  // A result counts only without an error and when it is a field definition.
  static bool Counts(int err, const std::string& key) {
    return err == 0 && !key.empty() && key[0] == kFieldRecord;
  }
  bool Result(Search search, const std::string& key_in, std::string& out) {
    std::string key;
    int record = 0, err = 0;
    search(ctx_.trum3, ctx_.engine, channel_, key_in, 0, key, record, err);
    if (!Counts(err, key)) return false;
    out = key;
    return true;
  }
  bool Find(const std::string& start, std::string& out) {
    return Result(keyed::TrumFind, start, out);
  }
  bool Step(Move move, std::string& out) {
    std::string key;
    int record = 0, err = 0;
    move(ctx_.trum3, ctx_.engine, channel_, key, record, err);
    if (!Counts(err, key)) return false;
    out = key;
    return true;
  }
  void FillForwardFrom(int row) {
    std::string key;
    for (; row <= Rows(); ++row) {
      if (!Step(keyed::TrumNext, key)) return;
      keys_[static_cast<size_t>(row - 1)] = key;
    }
  }

  Context& ctx_;
  int channel_;
  std::vector<std::string> keys_;
};

// How a definition is listed: field name and file in columns of 12, then the description.
std::string ItemOf(const std::string& key) {
  if (key.empty()) return "";
  return PadRight(NameOf(key), 12, ' ') + PadRight(FileOf(key), 12, ' ') +
         TextAt(key, Position{22}, kDescriptionWidth);
}

void ShowPage(Context& ctx, const Window& w, const FieldPage& page) {
  for (int row = 1; row <= page.Rows(); ++row)
    pick_list::ShowRow(ctx, w, row, ItemOf(page.Key(row)));
}

}  // namespace

void PickField(Context& ctx, int top, int left, int bottom, int right, std::string& field,
               std::string& database, int channel) {
  const Window w{top, left, bottom, right};
  const int n = w.Rows();
  const std::string start = FieldSearchKey(field, database);
  field.clear();
  database.clear();
  if (n < 1) return;

  SaveScreen(ctx, 1);
  FieldPage page(ctx, channel, n);
  page.FillFrom(start);
  if (!page.Filled(1)) {
    RestoreScreen(ctx, 1);
    return;
  }
  NormalColour(ctx);
  ScrollWindow(ctx, top, left, bottom, right, 0, 1);
  BoxStyle(ctx);
  DrawBox(ctx, top, left, bottom, right);
  ShowPage(ctx, w, page);
  pick_list::ShowHelpLines(ctx);

  int row = 1;
  for (;;) {
    ReverseColour(ctx);
    pick_list::ShowRow(ctx, w, row, ItemOf(page.Key(row)));
    NormalColour(ctx);
    const std::string key = pick_list::ReadListKey(ctx);
    pick_list::ShowRow(ctx, w, row, ItemOf(page.Key(row)));

    std::string found;
    switch (pick_list::Classify(ctx.keys, key)) {
      case ListKey::kEscape:
        RestoreScreen(ctx, 1);
        return;
      case ListKey::kAccept:
        if (page.Filled(row)) {
          field = NameOf(page.Key(row));
          database = FileOf(page.Key(row));
        }
        RestoreScreen(ctx, 1);
        return;
      case ListKey::kUp:
        if (row > 1) {
          --row;
        } else if (page.Before(page.Key(1), found)) {
          pick_list::ScrollRows(ctx, w, 0);
          page.ScrollDown(found);
        }
        break;
      case ListKey::kDown:
        if (row < n) {
          if (page.Filled(row + 1)) ++row;
        } else if (page.FindAfter(page.Key(n), found)) {
          pick_list::ScrollRows(ctx, w, 1);
          page.ScrollUp(found);
        }
        break;
      case ListKey::kHome:
        row = 1;
        break;
      case ListKey::kEnd:
        row = page.LastFilled();
        break;
      case ListKey::kPageDown:
        if (page.Filled(n)) {
          page.FillFromKey(page.Key(n));
          ShowPage(ctx, w, page);
          row = 1;
        }
        break;
      case ListKey::kPageUp:
        page.PageUp();
        ShowPage(ctx, w, page);
        row = 1;
        break;
      default:
        break;
    }
  }
}

}  // namespace morvan
