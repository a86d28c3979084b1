// The layout, box and colour commands and the print are not in this build
// of the painter yet: their keys only beep.
#include "formpnt/layout_commands.h"

namespace morvan::formpnt {
namespace {
void NotAvailable(FormpntState& state) {
  state.ctx.console.Beep();
}
}  // namespace

void ToggleAutoSequence(FormpntState& state) {
  NotAvailable(state);
}
void DeleteRows(FormpntState& state) {
  NotAvailable(state);
}
void InsertRows(FormpntState& state) {
  NotAvailable(state);
}
void RepeatField(FormpntState& state) {
  NotAvailable(state);
}
void MoveLineLeft(FormpntState& state) {
  NotAvailable(state);
}
void MoveLineRight(FormpntState& state) {
  NotAvailable(state);
}
void SequenceRenumber(FormpntState& state) {
  NotAvailable(state);
}
void DeleteAllGraphics(FormpntState& state) {
  NotAvailable(state);
}
void ColourOptions(FormpntState& state) {
  NotAvailable(state);
}
void BoxStartPoint(FormpntState& state) {
  NotAvailable(state);
}
void BoxEndPoint(FormpntState& state) {
  NotAvailable(state);
}
void PrintFromEditor(FormpntState& state) {
  NotAvailable(state);
}

}  // namespace morvan::formpnt
