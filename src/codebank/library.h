#pragma once
// The statement library of one system: the routine list in memory and its
// keyed file (data directory + system + ".SLB", channel 1; the keys are
// described in designs/library_file.h). The system file is open on channel
// 2 while the library is.

#include <string>
#include <vector>

#include "designs/library_file.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::codebank {

inline constexpr int kRoutinePositions = 300;
inline constexpr int kLibraryChannel = 1;
inline constexpr int kSystemChannel = 2;

struct Library {
  std::string system_name;
  std::string system_description;
  std::vector<Routine> routines = std::vector<Routine>(kRoutinePositions);  // positions 1-300
  std::vector<std::string> loaded_keys;  // the keys the list was loaded from

  Routine& At(int position) { return routines[static_cast<size_t>(position - 1)]; }
  int NamedCount() const;
};

// Fills the list from the library file, compacted, in saved order (at most
// 300 routines); the other positions are cleared. A keyed-file fault goes to
// ShowTrumError.
void LoadRoutineList(Context& ctx, Library& library);

// Rewrites the library file from the list as one transaction of the engine:
// the keys of the list that the file does not hold yet are added, then the
// loaded keys that are no longer wanted are deleted, and only then is the
// whole change committed. A failing add drops the whole change, leaving the
// file as it was, and goes to ShowTrumError. When a named position lies
// beyond 255 the routines are numbered 1, 2, ... in list order instead, so
// that the order is kept.
void SaveRoutineList(Context& ctx, Library& library);

}  // namespace morvan::codebank
