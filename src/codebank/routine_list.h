#pragma once
// The routine list screen of an open library, and the statement screen of
// one routine.

#include "codebank/library.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::codebank {

// Shows the list (loaded by the caller) and lets the user move through it,
// insert and delete positions, and edit a position: its name, its
// description and then its statement lines. Return or Escape saves the list
// (SaveRoutineList), closes the library and the system file and returns.
void RoutineListScreen(Context& ctx, Library& library);

}  // namespace morvan::codebank
