#pragma once
// Program-wide state of the keyboard module: where the program keeps its
// clock. FieldEntry reads the key through ReadKey with this position; a
// program that has no clock on a screen sets clock_row to 0.

namespace morvan {

struct KeyboardState {
  int clock_row = 2;
  int clock_col = 72;
};

}  // namespace morvan
