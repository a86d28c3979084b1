#include "rptproc/field_statements.h"

#include <algorithm>
#include <set>

#include "keyed/engine_codes.h"
#include "keyed/trum_call.h"
#include "shell/trum_fault.h"
#include "statements/screen_fields.h"
#include "toolkit/context.h"
#include "toolkit/text_shaping.h"

namespace morvan::rptproc {

namespace {

constexpr const char* kTooManyLines = "No more than 255 lines can be saved for one field";

std::string Padded(std::string key) {
  key.resize(kKeyLength, '\0');
  return key;
}

}  // namespace

bool BuildStatementKeys(int identifier, const StatementLines& lines,
                        const std::string& directive_prefix, std::vector<std::string>& keys) {
  keys.clear();
  std::vector<int> used;  // positions of the non-empty lines, 1-based
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty()) used.push_back(static_cast<int>(i) + 1);
  if (used.size() > static_cast<size_t>(kMostStoredLines)) return false;
  if (used.size() == 1 && used[0] == 1 && UpperAscii(lines[0]) == directive_prefix + "BEFORE")
    return true;
  const bool renumber = !used.empty() && used.back() > kMostStoredLines;
  for (size_t n = 0; n < used.size(); ++n) {
    const int position = renumber ? static_cast<int>(n) + 1 : used[n];
    keys.push_back(StatementKey(identifier, position, lines[static_cast<size_t>(used[n] - 1)]));
  }
  return true;
}

void LoadFieldStatements(Context& ctx, int identifier, FieldStatements& statements) {
  statements.lines = EmptyStatementLines();
  statements.keys.clear();
  const std::string prefix = FieldStatementPrefix(identifier);
  TrumStatus status = keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kFindNotBelow,
                                      kProcessChannel, prefix + std::string(80, '\0'));
  size_t n = 0;
  while (status == TrumStatus::kDone) {
    const std::string key = ctx.trum.key;
    if (key.compare(0, prefix.size(), prefix) != 0) break;
    // A damaged file may hold more keys than there are lines: the rest are
    // neither loaded nor replaced by a save.
    if (n == statements.lines.size()) break;
    statements.lines[n++] = StatementKeyText(key);
    statements.keys.push_back(Padded(key));
    status = keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kNext, kProcessChannel);
  }
  if (status == TrumStatus::kFailed) ReportTrumFault(ctx);
}

bool SaveFieldStatements(Context& ctx, int identifier, const FieldStatements& loaded,
                         const StatementLines& lines) {
  std::vector<std::string> wanted;
  if (!BuildStatementKeys(identifier, lines, ctx.screen_keys.DirectivePrefix(), wanted)) {
    // The editor redraws its help lines at once: the message stays its time.
    ShowTimedLine25(ctx, kTooManyLines);
    return false;
  }
  const std::set<std::string> remembered(loaded.keys.begin(), loaded.keys.end());
  const std::set<std::string> keep(wanted.begin(), wanted.end());

  // The batch makes the save reach the file whole or not at all; should the
  // engine refuse one, the adds are undone by hand.
  const bool batch = ctx.engine.BeginBatch(kProcessChannel) == keyed::kOk;
  std::vector<std::string> added;
  for (const std::string& key : wanted) {
    if (remembered.count(key) != 0) continue;
    if (keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kAddKey, kProcessChannel, key) ==
        TrumStatus::kDone) {
      added.push_back(key);
      continue;
    }
    // A key that is there already (one that was not loaded) is as wanted.
    if (ctx.trum.engine_error == keyed::kKeyAlreadyOnFile) continue;
    const keyed::TrumRequest failed = ctx.trum;
    if (batch) {
      ctx.engine.RollbackBatch(kProcessChannel);
    } else {
      for (const std::string& k : added) ctx.engine.Delete(kProcessChannel, k);
    }
    ctx.trum = failed;
    ReportTrumFault(ctx);
  }
  for (const std::string& key : loaded.keys)
    if (keep.count(key) == 0)
      keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kDeleteKey, kProcessChannel, key);
  if (batch) {
    const int error = ctx.engine.CommitBatch(kProcessChannel);
    if (error != keyed::kOk) {
      ctx.engine.RollbackBatch(kProcessChannel);
      ctx.trum.status = TrumStatus::kFailed;
      ctx.trum.engine_error = error;
      ReportTrumFault(ctx);
    }
  }
  return true;
}

}  // namespace morvan::rptproc
