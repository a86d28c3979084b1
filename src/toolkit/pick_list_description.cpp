#include "toolkit/pick_list_description.h"

#include "designs/dictionary_records.h"
#include "designs/report_definition.h"
#include "keyed/trum3.h"
#include "platform/run_time_error.h"
#include "toolkit/context.h"
#include "toolkit/dos_name.h"
#include "toolkit/file_routines.h"
#include "toolkit/text_shaping.h"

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

// What read gives from the file open on channel, which is closed afterwards;
// a failure while reading gives no text.
template <typename Read>
std::string ReadAndClose(Context& ctx, int channel, Read read) {
  std::string text;
  try {
    text = read();
  } catch (const platform::RunTimeError&) {
    text.clear();
  }
  try {
    ctx.channels.Close(channel);
  } catch (const platform::RunTimeError&) {
  }
  return text;
}

std::string FirstLine(Context& ctx, const std::string& file, int preferred) {
  const int ch = FreeFileChannel(ctx, preferred);
  int error = 1;
  if (ch != 0) OpenFile(ctx, file, ch, "I", 0, "", 0, error);
  if (error != 0) return "";
  return ReadAndClose(ctx, ch, [&] {
    // Shown through the video routines, which stop at a NUL.
    return ctx.channels.AtEnd(ch) ? std::string() : CutAtChar(ctx.channels.LineInput(ch), 0);
  });
}

std::string ReportDescription(Context& ctx, const std::string& file, int preferred) {
  const int ch = FreeFileChannel(ctx, preferred);
  int error = 1;
  if (ch != 0) OpenRandomForReading(ctx, file, ch, 72, error);
  if (error != 0) return "";
  return ReadAndClose(ctx, ch, [&] {
    return ctx.channels.RecordCount(ch) >= 2
               ? DecodeReportHeader(ctx.channels.GetRecord(ch, 2)).description
               : std::string();
  });
}

// The given keyed channel when it holds no file, else the highest free one.
int FreeIndexChannel(const Context& ctx, int preferred) {
  if (preferred >= 1 && ctx.engine.KeyLength(preferred) == 0) return preferred;
  for (int ch = kHighestChannel; ch >= 1; --ch) {
    if (ctx.engine.KeyLength(ch) == 0) return ch;
  }
  return 0;
}

// The description in the header key of a system index (kind 1) or a program
// definition index (kind 4); a first key that is not a header gives none.
std::string IndexHeaderDescription(Context& ctx, const std::string& file, int preferred, int kind) {
  int ch = FreeIndexChannel(ctx, preferred);
  if (ch == 0) return "";
  int dups = 0, key_length = 0, err = 0;
  keyed::TrumOpen(ctx.trum3, ctx.engine, file, ch, dups, key_length, err);
  if (err != 0) return "";
  std::string key;
  int record = 0;
  keyed::TrumFind(ctx.trum3, ctx.engine, ch, "A", 0, key, record, err);
  std::string text;
  if (err == 0 && kind == 1) {
    SystemHeader header;
    if (DecodeSystemHeader(key, header)) text = header.description;
  } else if (err == 0) {
    ProgramDefinitionHeader header;
    if (DecodeProgramDefinitionHeader(key, header)) text = header.description;
  }
  keyed::TrumClose(ctx.trum3, ctx.engine, ch);
  return text;
}

}  // namespace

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
