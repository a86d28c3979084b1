#pragma once
// Program-wide colour state shared by every module of a program.

namespace morvan {

struct ColourState {
  int foreground = 7;
  int background = 0;
  int session_foreground = 7;
  int session_background = 0;
  int attribute = 7;  // used by PrintAt and ScrollWindow
  int box_style = 0;  // BoxStyle: 1 = the next DrawBox uses double lines
  int border = 0;     // border colour (no effect on a terminal)
  int text = 7;       // text colour of the last colour routine
  int paper = 0;      // background colour of the last colour routine
};

}  // namespace morvan
