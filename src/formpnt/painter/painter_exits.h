#pragma once
// The abnormal ways out of the editor: a keyed-file fault, a corrupt field
// file and a run-time error. Each first undoes the painting as Quit does
// (the screen's files are put back from the backups), so that the next
// amend never takes backups of a half-changed screen.

#include "formpnt/files/field_file.h"
#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// Closes the painter's files and, while painting, undoes it. Safe to call
// more than once.
void AbandonPainting(FormpntState& state);
// ShowTrumError for the request in ctx.trum, after AbandonPainting; ends in
// the main menu.
[[noreturn]] void FatalTrumError(FormpntState& state);
// The fault's message on line 24, "Press E to end program", the main menu.
[[noreturn]] void ReportFieldFileFault(FormpntState& state, const FieldFileFault& fault);

}  // namespace morvan::formpnt
