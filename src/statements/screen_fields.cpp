/*
 * Wraps FieldEntry and ShowMessageLines in short calls for common field and message uses. Help
 * text and the timed flag travel in ctx.message, not as arguments, so they are set before the
 * call. EnterDesignName alternates between the field and the list until it has a name or Escape is
 * pressed.
 */
#include "statements/screen_fields.h"

#include "toolkit/context.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"

namespace morvan {

void ShowField(Context& ctx, int row, int col, FieldType type, int width, const std::string& text) {
  FieldEntry(ctx, MakeFieldRequest(FieldMode::kDisplay, row, col, type, width, text));
}

void BlankField(Context& ctx, int row, int col, int width) {
  FieldEntry(ctx, MakeFieldRequest(FieldMode::kBlank, row, col, FieldType::kText, width, ""));
}

FieldResult EditField(Context& ctx, int row, int col, FieldType type, int width,
                      const std::string& value, const std::string& help, bool list_key) {
  FieldRequest f = MakeFieldRequest(FieldMode::kEdit, row, col, type, width, value);
  f.list_keys = list_key;
  ctx.message.help1 = help;
  return FieldEntry(ctx, f);
}

bool EnterDesignName(Context& ctx, const NameEntry& entry, std::string& name) {
  for (;;) {
    FieldRequest f =
        MakeFieldRequest(FieldMode::kEdit, entry.row, entry.column, FieldType::kName, 8, name);
    f.max_length = entry.max_length;
    f.list_keys = true;
    ctx.message.help1 = entry.help;
    const FieldResult entered = FieldEntry(ctx, f);
    // name is assigned only on paths that return true, so Escape leaves the caller's value
    // unchanged, even after a list was left without a choice.
    if (entered.Escaped()) return false;
    // The list key wins over typed text: the answer is dropped and pick runs.
    if (!entered.ListKey() && !entered.answer.empty()) {
      name = entered.answer;
      return true;
    }
    const std::string chosen = entry.pick();
    if (!chosen.empty()) name = chosen;
    ShowField(ctx, entry.row, entry.column, FieldType::kName, 8, name);
    if (!chosen.empty()) return true;
  }
}

void ShowLine25(Context& ctx, const std::string& text) {
  ShowMessageLines(ctx, "", text);
}

void ShowTimedLine25(Context& ctx, const std::string& text) {
  ctx.message.timed = 1;
  ShowLine25(ctx, text);
}

}  // namespace morvan
