#pragma once
// The two ways of numbering fields: auto-sequence on/off (with the order
// question) and sequence renumber with a start and an increment.

#include "formpnt/files/field_file.h"
#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// On: turns it off at once. Off: asks for the order T or L on line 23 and
// turns it on.
void ToggleAutoSequenceCommand(FormpntState& state);

// The fields in slot order move to slots start, start + increment, ...
// through the work file SCN.RN; every record is rewritten with its new
// sequence number and the slots take their width, type, depth and colour
// flags from the records again. Records not in use are left alone.
void RenumberSlots(FormpntState& state, int start, int increment);

// The command: "No fields to renumber" / "Auto sequence is ON", the start
// and the increment on line 23, the range checks, the renumbering.
void SequenceRenumberCommand(FormpntState& state);

}  // namespace morvan::formpnt
