// The editor's layout, box, colour and print commands: each runs the
// command of its own module.
#include "formpnt/layout_commands.h"

#include "formpnt/box_commands.h"
#include "formpnt/colour_options.h"
#include "formpnt/move_line_command.h"
#include "formpnt/repeat_field.h"
#include "formpnt/row_commands.h"
#include "formpnt/screen_print.h"
#include "formpnt/sequence_commands.h"

namespace morvan::formpnt {

// Like the other functions here it takes the state alone, so that the editor's command table can
// call them all the same way; any further argument is fixed here.
void ToggleAutoSequence(FormpntState& state) {
  ToggleAutoSequenceCommand(state);
}
void DeleteRows(FormpntState& state) {
  DeleteRowsCommand(state);
}
void InsertRows(FormpntState& state) {
  InsertRowsCommand(state);
}
void RepeatField(FormpntState& state) {
  RepeatFieldCommand(state);
}
// The flag passed on is the direction: false moves the line left, true moves it right.
void MoveLineLeft(FormpntState& state) {
  MoveLineCommand(state, false);
}
void MoveLineRight(FormpntState& state) {
  MoveLineCommand(state, true);
}
void SequenceRenumber(FormpntState& state) {
  SequenceRenumberCommand(state);
}
void DeleteAllGraphics(FormpntState& state) {
  DeleteAllGraphicsCommand(state);
}
void ColourOptions(FormpntState& state) {
  ColourOptionsCommand(state);
}
void BoxStartPoint(FormpntState& state) {
  BoxStartPointCommand(state);
}
void BoxEndPoint(FormpntState& state) {
  BoxEndPointCommand(state);
}
// True marks the call as coming from the editor, where a painting is in progress and the state
// belongs to it.
void PrintFromEditor(FormpntState& state) {
  PrintScreenDefinition(state, true);
}

}  // namespace morvan::formpnt
