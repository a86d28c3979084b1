/*
 * Moves the routine list between memory and its keyed file, where a routine is read back from its
 * key alone. Loading packs the routines to the front and remembers their keys; saving compares
 * those with the keys the list now needs and writes only the difference, in one batch. A load must
 * come before a save, or old keys would not be recognised and deleted.
 */
#include "codebank/library.h"

#include <algorithm>

#include "keyed/trum_call.h"
#include "shell/trum_fault.h"
#include "toolkit/context.h"

namespace morvan::codebank {

namespace {

// Points into library.routines, so it holds only while that vector is neither resized nor
// reassigned.
struct Entry {
  int position;
  const Routine* routine;
};

// The named positions with the position byte each is saved with.
std::vector<Entry> SavedEntries(const Library& library) {
  std::vector<Entry> entries;
  bool beyond = false;
  for (int p = 1; p <= kRoutinePositions; ++p) {
    const Routine& r = library.routines[static_cast<size_t>(p - 1)];
    if (r.name.empty()) continue;
    entries.push_back({p, &r});
    if (p > kLastKeyPosition) beyond = true;
  }
  // Names at 1, 2 and 300 become 1, 2 and 3; names at 1 and 40 keep their places.
  if (beyond) {
    // Compacted; a list of more than 255 routines (only ever read from a
    // file written elsewhere) keeps the rest on position 255.
    for (size_t i = 0; i < entries.size(); ++i)
      entries[i].position = std::min(static_cast<int>(i) + 1, kLastKeyPosition);
  }
  return entries;
}

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

int Library::NamedCount() const {
  return static_cast<int>(std::count_if(routines.begin(), routines.end(),
                                        [](const Routine& r) { return !r.name.empty(); }));
}

void LoadRoutineList(Context& ctx, Library& library) {
  library.routines.assign(kRoutinePositions, Routine{});
  library.loaded_keys.clear();
  int filled = 0;
  TrumStatus status = keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kFindNotBelow,
                                      kLibraryChannel, FirstRoutineSearchKey());
  while (status == TrumStatus::kDone && filled < kRoutinePositions && IsRoutineKey(ctx.trum.key)) {
    // A reference: the key must be decoded and copied before kNext replaces it.
    const std::string& key = ctx.trum.key;
    library.routines[static_cast<size_t>(filled)] = DecodeRoutineKey(key);
    library.loaded_keys.push_back(key);
    ++filled;
    status = keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kNext, kLibraryChannel);
  }
  if (status == TrumStatus::kFailed) ReportTrumFault(ctx);
}

void SaveRoutineList(Context& ctx, Library& library) {
  std::vector<std::string> wanted;
  for (const Entry& e : SavedEntries(library)) wanted.push_back(RoutineKey(e.position, *e.routine));

  // Zero means TrumCall has already left its outcome in ctx.trum; an error from the batch calls
  // has to be put there before the report.
  auto fail = [&](int engine_error) {
    ctx.engine.RollbackBatch(kLibraryChannel);
    if (engine_error != 0) {
      ctx.trum.engine_error = engine_error;
      ctx.trum.status = TrumStatus::kFailed;
    }
    ReportTrumFault(ctx);
  };
  if (int error = ctx.engine.BeginBatch(kLibraryChannel); error != 0) fail(error);
  for (const std::string& key : wanted) {
    // The key carries position, name and description, so a changed routine is a new key plus an
    // unwanted old one.
    if (Holds(library.loaded_keys, key)) continue;
    if (keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kAddKey, kLibraryChannel, key) !=
        TrumStatus::kDone)
      fail(0);
  }
  for (const std::string& key : library.loaded_keys) {
    if (!Holds(wanted, key))
      keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kDeleteKey, kLibraryChannel, key);
  }
  if (int error = ctx.engine.CommitBatch(kLibraryChannel); error != 0) fail(error);
  library.loaded_keys = wanted;
}

}  // namespace morvan::codebank
