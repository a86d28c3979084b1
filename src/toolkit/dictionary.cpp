/*
 * Searches and extends a dictionary index whose records are held in the keys themselves, so a
 * record is read by decoding ctx.trum.key after a TrumCall. Apart from the reserved-word search, a
 * lookup stops at the first key not below the one asked for, and that key must still be compared
 * or decoded before it counts as a hit. All routines share ctx.trum, and the next call replaces
 * its contents.
 */
#include "toolkit/dictionary.h"

#include "keyed/trum_call.h"
#include "toolkit/context.h"

namespace morvan {

TrumStatus ReadSystemHeader(Context& ctx, int channel, SystemHeader& header) {
  // The empty string sorts before every other key, so this search stops at the first one.
  const TrumStatus status =
      keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kFindNotBelow, channel, "");
  if (status != kDictionaryFound) return status;
  return DecodeSystemHeader(ctx.trum.key, header) ? kDictionaryFound : kDictionaryNotFound;
}

FieldMatch FindField(Context& ctx, int channel, const std::string& name, const std::string& file,
                     FieldDefinition& field) {
  if (name.size() > kNameWidth || file.size() > kNameWidth) return FieldMatch::kNotFound;
  const TrumStatus status = keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kFindNotBelow,
                                            channel, FieldSearchKey(name, file));
  if (status == kDictionaryNotFound) return FieldMatch::kNotFound;
  if (status != kDictionaryFound) return FieldMatch::kError;
  const std::string& key = ctx.trum.key;
  const std::string exact = FieldKeyPrefix(name, file);
  if (key.compare(0, exact.size(), exact) == 0) {
    DecodeFieldDefinition(key, field);
    return FieldMatch::kExact;
  }
  // The first 11 characters are the record letter and the padded name. The search only runs
  // forward, so the other file is one that sorts after the file asked for.
  if (key.compare(0, 1 + kNameWidth, exact, 0, 1 + kNameWidth) == 0) {
    DecodeFieldDefinition(key, field);
    return FieldMatch::kOtherFile;
  }
  return FieldMatch::kNotFound;
}

TrumStatus NextField(Context& ctx, int channel, FieldDefinition& field) {
  const TrumStatus status =
      keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kNext, channel, "");
  if (status != kDictionaryFound) return status;
  // After the last definition comes a key of another kind; it fails to decode and ends the list as
  // not found.
  return DecodeFieldDefinition(ctx.trum.key, field) ? kDictionaryFound : kDictionaryNotFound;
}

TrumStatus FindFieldByName(Context& ctx, int channel, const std::string& name,
                           FieldDefinition& field) {
  if (name.empty() || name.size() > kNameWidth) return kDictionaryNotFound;
  // NUL is the lowest byte, so the search starts ahead of every file that has this name.
  const TrumStatus status =
      keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kFindNotBelow, channel,
                      std::string(1, kFieldRecord) + name + std::string(45, '\0'));
  if (status != kDictionaryFound) return status;
  // Decoded into a local first, so the caller's field stays unchanged when the search stops at a
  // longer or later name.
  FieldDefinition found;
  if (!DecodeFieldDefinition(ctx.trum.key, found) || found.name != name) {
    return kDictionaryNotFound;
  }
  field = found;
  return kDictionaryFound;
}

TrumStatus AddField(Context& ctx, int channel, const FieldDefinition& field) {
  const TrumStatus status = keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kAddKey, channel,
                                            EncodeFieldDefinition(field));
  if (status != kDictionaryFound) return status;
  // The second TrumCall overwrites ctx.trum, so the first request is copied here and put back
  // afterwards.
  const keyed::TrumRequest added = ctx.trum;
  keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kAddKey, channel,
                  EncodeCrossReference({field.file, field.name}));
  ctx.trum = added;
  return status;
}

TrumStatus FindReservedWord(Context& ctx, int channel, const std::string& word) {
  if (word.empty() || word.size() > kNameWidth) return kDictionaryNotFound;
  return keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kFindKey, channel,
                         ReservedWordKey(word));
}

}  // namespace morvan
