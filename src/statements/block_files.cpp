/*
 * Writes a range of statement lines to a block file and inserts one back into a list of fixed
 * length. Both directions ask for the name first and stop without any change on Escape. Line
 * positions count from 1, the vector from 0. An insertion reads and checks the whole file before
 * it touches the lines, so a refused block leaves them as they were.
 */
#include "statements/block_files.h"

#include <algorithm>

#include "designs/block_file.h"
#include "designs/statement_file.h"
#include "platform/run_time_error.h"
#include "statements/file_names.h"
#include "statements/screen_fields.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/field_entry.h"
#include "toolkit/pick_list.h"
#include "toolkit/show_message.h"

namespace morvan {

namespace {

void ClearMessageRows(Context& ctx) {
  NormalColour(ctx);
  ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
}

}  // namespace

bool AskBlockName(Context& ctx, const std::string& question, std::string& name) {
  for (;;) {
    NormalColour(ctx);
    PrintAtPos(ctx, 24, 1, question);
    FieldRequest f =
        MakeFieldRequest(FieldMode::kEdit, 24, 37, FieldType::kCapitalText, 8, "BLOCK");
    f.list_keys = true;
    const FieldResult entered = FieldEntry(ctx, f);
    // Cleared before the answer is examined, so Escape, a new round and success all leave the rows
    // empty.
    ClearMessageRows(ctx);
    if (entered.Escaped()) return false;
    std::string typed = entered.answer;
    if (entered.ListKey() || typed.empty()) {
      std::string chosen;
      PickPlainFile(ctx, 11, 62, 23, 75, ctx.config.data_prefix, "*.$$$", chosen);
      if (chosen.empty()) continue;
      typed = chosen;
    }
    // Names picked from the list pass the same test as typed ones.
    if (!IsPlainBaseName(typed)) {
      ShowLine25(ctx, kInvalidFileNameMessage);
      continue;
    }
    name = typed;
    return true;
  }
}

void CopyBlockToFile(Context& ctx, const StatementLines& lines, int start, int end) {
  std::string name;
  if (!AskBlockName(ctx, "Name of file to copy block to :", name)) return;
  std::vector<std::string> block;
  // The range is clamped to the list: 0 to 400 on 300 lines copies 1 to 300. Empty lines are
  // passed on too; FormatBlockFile drops them.
  for (int i = std::max(start, 1); i <= std::min(end, static_cast<int>(lines.size())); ++i)
    block.push_back(lines[static_cast<size_t>(i - 1)]);
  try {
    ctx.files.WriteWholeFile(BlockFileName(ctx, name), FormatBlockFile(block));
  } catch (const platform::RunTimeError&) {
    ShowTimedLine25(ctx, "Block Copy Failed");
  }
}

void ReadBlockFromFile(Context& ctx, StatementLines& lines, int current, int max_length) {
  std::string name;
  if (!AskBlockName(ctx, "Name of file to block copy from :", name)) return;
  const int count = static_cast<int>(lines.size());
  if (current < 1 || current > count) return;
  auto at = [&](int position) -> std::string& { return lines[static_cast<size_t>(position - 1)]; };
  std::string bytes;
  try {
    bytes = ctx.files.ReadWholeFile(BlockFileName(ctx, name));
  } catch (const platform::RunTimeError&) {
    ShowTimedLine25(ctx, "Block Read Failed");
    return;
  }
  // A block whose text the lines cannot hold whole is not read at all.
  const std::string loss = StatementTextLoss(bytes, 0);
  if (!loss.empty()) {
    ShowMessageLines(ctx, "Block file " + name + kBlockFileExtension + " " + loss,
                     "Block Read Failed");
    return;
  }

  // Make room: the lines from current to the last used one go to the end.
  int last = current - 1;
  // If no line from current on is used, last stays at current - 1 and moved becomes 0.
  for (int i = count; i >= current; --i) {
    if (!at(i).empty()) {
      last = i;
      break;
    }
  }
  // With 300 lines, 295 used and current at 100: last = 295, free_lines = 5, moved = 196.
  const int free_lines = count - last;
  const int moved = last - current + 1;
  if (free_lines > 0) {
    // Runs from the last line back because source and target can overlap; going forward would
    // overwrite lines not yet moved. Above, 295 goes to 300 first and 100 to 105 last.
    for (int i = last; i >= current; --i) at(i + free_lines) = at(i);
    for (int i = current; i < current + free_lines; ++i) at(i).clear();
  }

  int taken = 0;
  for (std::string& line : ParseBlockFile(bytes)) {
    // With no free line this stops at once, and the list stays unchanged.
    if (taken == free_lines) break;
    // A max_length of 0 or less means no cut.
    if (max_length > 0 && static_cast<int>(line.size()) > max_length)
      line.resize(static_cast<size_t>(max_length));
    at(current + taken) = std::move(line);
    ++taken;
  }

  // The moved lines come back up behind the inserted ones.
  if (taken < free_lines) {
    for (int k = 0; k < moved; ++k) at(current + taken + k) = at(current + free_lines + k);
    for (int i = current + taken + moved; i <= count; ++i) at(i).clear();
  }
}

}  // namespace morvan
