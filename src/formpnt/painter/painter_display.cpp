/*
 * Draws the painted screen from the definition into the video cells. A full redisplay clears all
 * rows and then lays text, boxes, colour areas and fields over one another in that order, ending
 * with the commands frame and the status. Lines and fields take their attributes straight from the
 * loaded colours, whereas the context's current colour is set separately and is the one typed
 * cells appear in. Rows, columns and table entries count from 1.
 */
#include "formpnt/painter/painter_display.h"

#include <algorithm>

#include "formpnt/painter/placeholder.h"
#include "toolkit/colours.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {
namespace {

int Attribute(const FormpntState& state, int entry) {
  return EntryAttribute(state.colours[static_cast<size_t>(entry)]);
}

void PutCell(FormpntState& state, int row, int col, char c, int attribute) {
  state.ctx.video.Put(row, col, static_cast<uint8_t>(c), static_cast<uint8_t>(attribute));
}

void DrawField(FormpntState& state, const FieldSlot& f) {
  int entry = kDefaultSayColour;
  // The first colour flag wins when both are set.
  if (f.colour1 == 'Y')
    entry = kSayColour1;
  else if (f.colour2 == 'Y')
    entry = kSayColour2;
  const int attribute = Attribute(state, entry);
  const ScreenKeys& keys = state.ctx.screen_keys;
  const std::string text = FieldPlaceholder(keys, f.type, f.display_width, f.decimals_or_rows);
  for (size_t i = 0; i < text.size() && f.column + static_cast<int>(i) <= kLineWidth; ++i)
    PutCell(state, f.row, f.column + static_cast<int>(i), text[i], attribute);
  // Only a memo covers further rows; the others are complete after the placeholder.
  if (f.type != "MO") return;
  // Stored sizes may be damaged: a width of 300 becomes 80 and a negative one 0, which leaves the
  // rows below empty. A memo at row 22 with 200 rows would end at 221 and is cut to 23.
  const int width = std::clamp(f.display_width, 0, kLineWidth);
  const int last_row = std::min(f.row + f.decimals_or_rows - 1, kScreenLines);
  for (int r = f.row + 1; r <= last_row; ++r)
    for (int c = f.column; c < f.column + width && c <= kLineWidth; ++c)
      PutCell(state, r, c, ScreenChar(keys, ScreenKey::kFieldFill), attribute);
}

}  // namespace

void UseColourEntry(FormpntState& state, int entry) {
  const ColourEntry& e = state.colours[static_cast<size_t>(entry)];
  ColourState& c = state.ctx.colour;
  // Adding 8 sets the intensity bit of the text colour: colour 6 with intensity 1 becomes 14.
  c.text = e.foreground + 8 * e.intense;
  c.paper = e.background;
  c.attribute = EntryAttribute(e);
}

void DrawScreenLine(FormpntState& state, int row) {
  const ScreenKeys& keys = state.ctx.screen_keys;
  const std::string& line = state.def.lines[static_cast<size_t>(row)];
  const int screen = Attribute(state, kScreenColour);
  int current = screen;
  for (int col = 1; col <= kLineWidth; ++col) {
    const char c = line[static_cast<size_t>(col - 1)];
    // The off markers are tested before the cell is drawn and the on markers after it, so a marker
    // that begins or ends a stretch of screen colour appears in that colour itself. Either off
    // marker returns to the screen colour, whichever colour was on.
    if (InItem(keys, ScreenKey::kInverseOff, c) || InItem(keys, ScreenKey::kUnderlineOff, c))
      current = screen;
    PutCell(state, row, col, c, current);
    if (InItem(keys, ScreenKey::kInverseOn, c)) current = Attribute(state, kInverseColour);
    if (InItem(keys, ScreenKey::kUnderlineOn, c)) current = Attribute(state, kUnderlineColour);
  }
}

void Redisplay(FormpntState& state) {
  Context& ctx = state.ctx;
  const ScreenDefinition& def = state.def;
  UseColourEntry(state, kScreenColour);
  ScrollWindow(ctx, 1, 1, 25, 80, 0, 1);
  ctx.message.shown = 0;  // a message on rows 24-25 has gone with the rest
  ctx.message.shown_time = 0;
  // Blank lines can be skipped because the scroll above has already cleared them in the screen
  // colour.
  for (int r = 1; r <= kScreenLines; ++r)
    if (def.lines[static_cast<size_t>(r)].find_first_not_of(' ') != std::string::npos)
      DrawScreenLine(state, r);
  const int screen = Attribute(state, kScreenColour);
  for (int i = 1; i <= kMaxBoxes; ++i) {
    const BoxEntry& b = def.boxes[static_cast<size_t>(i)];
    if (b.InUse()) DrawLineBox(ctx, b.top, b.left, b.bottom, b.right, screen, b.style == 1 ? 1 : 0);
  }
  // Areas come after the text and boxes so that their colour replaces the one drawn there, and
  // before the fields so that these keep their own. The corners are stored from 1 but passed on
  // from 0.
  for (int i = 1; i <= kMaxAreas; ++i) {
    const ColourArea& a = def.areas[static_cast<size_t>(i)];
    if (a.InUse())
      FillAttributes(ctx, a.top - 1, a.left - 1, a.bottom - 1, a.right - 1, a.attribute);
  }
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = def.slots[static_cast<size_t>(s)];
    if (f.InUse()) DrawField(state, f);
  }
  UseColourEntry(state, kScreenColour);
  ShowCommandsFrame(state);
  ShowStatus(state);
}

void ShowStatus(FormpntState& state) {
  ShowStatusLine(state, 24);
  ShowStatusLine(state, 25);
}

void ShowStatusLine(FormpntState& state, int row) {
  Context& ctx = state.ctx;
  if (row == 24) {
    PrintAtPos(ctx, 24, 1, "ROW:" + PadLeft(std::to_string(state.row - 1), 4, ' ') + " of" + " 22");
    PrintAtPos(ctx, 24, 18, "AUTO");
  } else if (row == 25) {
    PrintAtPos(ctx, 25, 1, "COL:" + PadLeft(std::to_string(state.col - 1), 4, ' ') + " of" + " 79");
    // The blank after ON covers the last letter of an earlier OFF.
    PrintAtPos(ctx, 25, 18, state.def.auto_sequence == 1 ? "ON " : "OFF");
  }
}

void ShowCommandsFrame(FormpntState& state) {
  const std::string frame =
      "\xBA"
      "       "
      "Press  Alt & H for a list of commands"
      "       "
      "\xBA";
  // The editor looks at row 24, column 24 for the frame's first character to decide whether the
  // frame must be drawn again, so position and border character have to stay in step with that
  // test.
  PrintAtPos(state.ctx, 24, 24, frame);
}

void PlaceBlockCursor(FormpntState& state) {
  Context& ctx = state.ctx;
  // The numbers are the first and last scan lines of the cursor; a monochrome character cell is
  // taller, so a block needs a higher last line there.
  if (IsColourDisplay(ctx))
    SetCursorShape(ctx, 0, 6);
  else
    SetCursorShape(ctx, 0, 11);
  Locate(ctx, state.row, state.col);
  ShowCursor(ctx, true);
}

}  // namespace morvan::formpnt
