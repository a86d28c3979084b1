/*
 * Keeps a screen's boxes and coloured areas in two fixed tables and lets the user change them with
 * the cursor. The start point command stores one corner in the state; the end point command needs
 * it, sorts the two corners, asks what to draw and hands the entry to Mark, which adds it or takes
 * one with the same corners out. The points are zeroed once the questions have been answered,
 * while Escape leaves them standing. Tables change first and Redisplay then shows them.
 */
#include "formpnt/commands/box_commands.h"

#include <algorithm>
#include <string>

#include "formpnt/commands/command_prompts.h"
#include "formpnt/painter/painter_display.h"

namespace morvan::formpnt {
namespace {

constexpr const char* kColourNames[8] = {"Black", "Blue",    "Green", "Cyan",
                                         "Red",   "Magenta", "Brown", "White"};
constexpr int kDefaultForeground = 7;
constexpr int kDefaultBackground = 0;

template <typename Entry, size_t N>
MarkResult Mark(std::array<Entry, N>& table, int& count, const Entry& entry, int limit) {
  // Slot 0 is skipped in both loops; entries live in 1 to N-1. The search for a match runs before
  // the limit is tested, so a full table still lets an entry be removed.
  for (size_t i = 1; i < N; ++i) {
    Entry& e = table[i];
    if (e.InUse() && e.left == entry.left && e.right == entry.right && e.top == entry.top &&
        e.bottom == entry.bottom) {
      e = Entry{};
      count = std::max(count - 1, 0);
      return MarkResult::kRemoved;
    }
  }
  if (count >= limit) return MarkResult::kTableFull;
  for (size_t i = 1; i < N; ++i) {
    if (!table[i].InUse()) {
      table[i] = entry;
      ++count;
      return MarkResult::kAdded;
    }
  }
  return MarkResult::kTableFull;
}

// The colour list of line 24: "(0)Black (1)Blue ... (7)White ".
std::string ColourList() {
  std::string text;
  for (int c = 0; c < 8; ++c)
    text.append(1, '(')
        .append(std::to_string(c))
        .append(1, ')')
        .append(kColourNames[c])
        .append(1, ' ');
  return text;
}

// A colour number 0-7 entered at column on line 23; false on Escape.
bool EnterColour(FormpntState& state, int column, int default_colour, int& colour) {
  for (;;) {
    std::string answer;
    if (!EnterCommandValue(state, 23, column, 1, FieldType::kDigits, std::to_string(default_colour),
                           ColourList(), answer))
      return false;
    // An empty answer fails this test just as 8 and 9 do, and the question is put again.
    if (answer.size() == 1 && answer[0] >= '0' && answer[0] <= '7') {
      colour = answer[0] - '0';
      return true;
    }
    ShowCommandError(state, "Invalid color number");
  }
}

// The colour question for a new area; false when the user escaped from it.
bool AskAreaColour(FormpntState& state, int& attribute) {
  ClearCommandLines(state, 23);
  ShowCommandText(state, 23, 1,
                  "COMMAND:  Color, enter foreground:      , attribute:      , background:    ");
  int foreground = kDefaultForeground, background = kDefaultBackground;
  std::string intensity = "N";
  // Each later step falls back to the one before it on Escape, and the answers already given
  // return as defaults; Escape on the foreground gives up the whole question.
  enum { kForeground, kAttribute, kBackground, kDone } step = kForeground;
  while (step != kDone) {
    if (step == kForeground) {
      if (!EnterColour(state, 37, foreground, foreground)) return false;
      step = kAttribute;
    } else if (step == kAttribute) {
      std::string answer;
      if (!EnterCommandValue(state, 23, 55, 1, FieldType::kName, intensity,
                             "(N)ormal  or  (I)ntense", answer)) {
        step = kForeground;
      } else if (answer != "N" && answer != "I") {
        ShowCommandError(state, "Invalid reply");
      } else {
        intensity = answer;
        step = kBackground;
      }
    } else {
      step = EnterColour(state, 73, background, background) ? kDone : kAttribute;
    }
  }
  // Blue on White, intense: 7 x 16 + 1 + 8 = 121.
  attribute = background * 16 + foreground + (intensity == "I" ? 8 : 0);
  return true;
}

// Zero marks a point as not set; the end point command tests for it.
void ResetPoints(FormpntState& state) {
  state.box_start_col = state.box_start_row = state.box_end_col = state.box_end_row = 0;
}

}  // namespace

MarkResult MarkBox(ScreenDefinition& def, const BoxEntry& box) {
  return Mark(def.boxes, def.box_count, box, kMaxBoxes);
}

MarkResult MarkArea(ScreenDefinition& def, const ColourArea& area) {
  return Mark(def.areas, def.area_count, area, kMaxAreas);
}

// Gives null outside 0-7, which lets the two functions below pick their own default.
const char* ColourName(int colour) {
  return colour >= 0 && colour <= 7 ? kColourNames[colour] : nullptr;
}

const char* ForegroundName(int colour) {
  const char* name = ColourName(colour);
  return name ? name : kColourNames[kDefaultForeground];
}

const char* BackgroundName(int colour) {
  const char* name = ColourName(colour);
  return name ? name : kColourNames[kDefaultBackground];
}

void BoxStartPointCommand(FormpntState& state) {
  state.box_start_col = state.col;
  state.box_start_row = state.row;
}

void BoxEndPointCommand(FormpntState& state) {
  state.box_end_col = state.col;
  state.box_end_row = state.row;
  // The end point is stored before this test, so it stays in the state when the pair is refused.
  if (state.box_start_col == 0 || state.box_start_row == 0 || state.box_end_col == 0 ||
      state.box_end_row == 0) {
    ShowCommandError(state, "INVALID START AND END POINTS");
    return;
  }
  // Rows and columns are sorted separately, so any two opposite corners give the same rectangle:
  // row 10, column 30 to row 2, column 5 becomes left 5, right 30, top 2, bottom 10.
  if (state.box_start_col > state.box_end_col) std::swap(state.box_start_col, state.box_end_col);
  if (state.box_start_row > state.box_end_row) std::swap(state.box_start_row, state.box_end_row);
  const int left = state.box_start_col, right = state.box_end_col;
  const int top = state.box_start_row, bottom = state.box_end_row;

  ClearCommandLines(state, 24);
  std::string answer;
  // The first S is what Enter alone takes; S, D and C after it are the choices.
  if (!AskCommandChoice(state, "Draw a Single line box, Double line box or Color an area", "SSDC",
                        answer)) {
    Redisplay(state);
    return;
  }
  std::string refusal;
  if (answer == "S" || answer == "D") {
    const BoxEntry box{left, right, top, bottom, answer == "D" ? 1 : 0};
    if (MarkBox(state.def, box) == MarkResult::kTableFull) refusal = "NO MORE GRAPHICS ALLOWED";
  } else {
    ColourArea area{left, right, top, bottom, 0};
    // The match is sought here first because removing an area needs no colour, and a full table is
    // refused before the colour is asked for.
    bool identical = false;
    for (int i = 1; i <= kMaxAreas; ++i) {
      const ColourArea& a = state.def.areas[static_cast<size_t>(i)];
      identical = identical || (a.InUse() && a.left == left && a.right == right && a.top == top &&
                                a.bottom == bottom);
    }
    if (identical) {
      MarkArea(state.def, area);
    } else if (state.def.area_count >= kMaxAreas) {
      refusal = "NO MORE SHADING ALLOWED";
    } else {
      if (!AskAreaColour(state, area.attribute)) {
        Redisplay(state);
        return;
      }
      if (MarkArea(state.def, area) == MarkResult::kTableFull) refusal = "NO MORE SHADING ALLOWED";
    }
  }
  state.def.modified = true;
  ResetPoints(state);
  Redisplay(state);
  // Comes after Redisplay so that the repaint cannot cover the message.
  if (!refusal.empty()) ShowCommandError(state, refusal);
}

void DeleteAllGraphicsCommand(FormpntState& state) {
  ClearCommandLines(state, 24);
  std::string answer;
  if (!AskCommandChoice(state, "Clear all Graphics or Colors", "GGC", answer)) {
    Redisplay(state);
    return;
  }
  if (answer == "G") {
    state.def.boxes.fill(BoxEntry{});
    state.def.box_count = 0;
  } else {
    state.def.areas.fill(ColourArea{});
    state.def.area_count = 0;
  }
  state.def.modified = true;
  Redisplay(state);
}

}  // namespace morvan::formpnt
