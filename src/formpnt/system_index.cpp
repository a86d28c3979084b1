/*
 * Opens, checks and closes the keyed indexes through requests kept in ctx.trum. The check of a
 * system and the editor's dictionary share one channel, so CheckSystem closes the index before it
 * returns. The state flags record which indexes are open.
 */
#include "formpnt/system_index.h"

#include "keyed/trum_call.h"
#include "toolkit/dictionary.h"
#include "toolkit/dos_name.h"

namespace morvan::formpnt {

TrumStatus OpenIndex(Context& ctx, int channel, const std::string& dos_name) {
  ctx.trum.file_name = dos_name;
  ctx.trum.key_length = 0;
  ctx.trum.duplicate_flag = "";
  return keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kOpen, channel);
}

void CloseIndex(Context& ctx, int channel) {
  // The close writes its own request into ctx.trum. Putting the former one back keeps the details
  // of a failed read for the caller's error message.
  const keyed::TrumRequest kept = ctx.trum;
  keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, channel);
  ctx.trum = kept;
}

SystemCheck CheckSystem(Context& ctx, const std::string& system_name, std::string& description) {
  const std::string file = ctx.DataFile(system_name + ".SY");
  // An ill-formed name counts as not found, so it never reaches the keyed engine.
  if (!IsScreenOrSystemName(system_name) || !ctx.files.Exists(file)) return SystemCheck::kNotFound;
  const TrumStatus status = OpenIndex(ctx, kSystemIndexChannel, file);
  if (status != TrumStatus::kDone) return SystemCheck::kFault;
  SystemHeader header;
  const TrumStatus found = ReadSystemHeader(ctx, kSystemIndexChannel, header);
  CloseIndex(ctx, kSystemIndexChannel);
  if (found == kDictionaryError) return SystemCheck::kFault;
  if (found != kDictionaryFound) return SystemCheck::kNotFound;
  description = header.description;
  return SystemCheck::kFound;
}

bool OpenSystemDictionary(FormpntState& state) {
  // Cleared first, so that after a failed open CloseSystemDictionary does nothing.
  state.system_open = false;
  const std::string& system = state.def.system_name;
  // A screen without a usable system name is no error: the result is true with system_open still
  // false.
  if (system.empty() || !IsScreenOrSystemName(system)) return true;
  if (OpenIndex(state.ctx, kSystemIndexChannel, state.ctx.DataFile(system + ".SY")) !=
      TrumStatus::kDone)
    return false;
  state.system_open = true;
  return true;
}

void CloseSystemDictionary(FormpntState& state) {
  if (!state.system_open) return;
  CloseIndex(state.ctx, kSystemIndexChannel);
  state.system_open = false;
}

bool OpenReservedWords(FormpntState& state) {
  state.reserved_open = OpenIndex(state.ctx, kReservedWordChannel,
                                  state.ctx.DataFile("RESERVED")) == TrumStatus::kDone;
  return state.reserved_open;
}

}  // namespace morvan::formpnt
