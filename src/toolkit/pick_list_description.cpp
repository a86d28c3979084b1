#include "toolkit/pick_list_description.h"

#include "platform/run_time_error.h"
#include "toolkit/dictionary_records.h"
#include "toolkit/dos_name.h"

namespace morvan::pick_list {
namespace {

constexpr int kHighestChannel = 255;

// The given channel when it is free, else the highest free one: the fetch
// never takes over a channel that a caller holds.
int FreeFileChannel(const Context& ctx, int preferred) {
  if (preferred >= 1 && !ctx.channels.IsOpen(preferred)) return preferred;
  for (int ch = kHighestChannel; ch >= 1; --ch) {
    if (!ctx.channels.IsOpen(ch)) return ch;
  }
  return 0;
}

std::string FirstLine(Context& ctx, const std::string& file, int preferred) {
  const int ch = FreeFileChannel(ctx, preferred);
  if (ch == 0) return "";
  std::string line;
  try {
    ctx.channels.Open(ch, file, platform::FileMode::kInput);
  } catch (const platform::RunTimeError&) {
    return "";
  }
  try {
    if (!ctx.channels.AtEnd(ch)) line = ctx.channels.LineInput(ch);
  } catch (const platform::RunTimeError&) {
    line.clear();
  }
  try {
    ctx.channels.Close(ch);
  } catch (const platform::RunTimeError&) {
  }
  return line;
}

std::string ReportDescription(Context& ctx, const std::string& file, int preferred) {
  const int ch = FreeFileChannel(ctx, preferred);
  if (ch == 0) return "";
  try {
    ctx.channels.Open(ch, file, platform::FileMode::kRandom, 72, /*read_only=*/true);
  } catch (const platform::RunTimeError&) {
    return "";
  }
  std::string text;
  try {
    if (ctx.channels.RecordCount(ch) >= 2) text = KeyText(ctx.channels.GetRecord(ch, 2), 2, 25);
  } catch (const platform::RunTimeError&) {
    text.clear();
  }
  try {
    ctx.channels.Close(ch);
  } catch (const platform::RunTimeError&) {
  }
  return text;
}

}  // namespace

// The header description of a keyed index (kinds 1 and 4).
std::string IndexHeaderDescription(Context& ctx, const std::string& file, int channel, int kind) {
  return "";
}

std::string FetchDescription(Context& ctx, const std::string& directory, const std::string& name,
                             int channel, int kind) {
  if (!IsSafeFileName(name, 10)) return "";
  switch (kind) {
    case 1:
      return IndexHeaderDescription(ctx, directory + name + ".SY", channel, kind);
    case 2:
      return FirstLine(ctx, directory + name + ".SD", channel);
    case 3:
      return ReportDescription(ctx, directory + name + ".RD", channel);
    case 4:
      return IndexHeaderDescription(ctx, directory + name + ".PD", channel, kind);
    default:
      return "";
  }
}

}  // namespace morvan::pick_list
