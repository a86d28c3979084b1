#pragma once
// Start-up of a program and the standard screen header.

#include <string>

namespace morvan {

struct Context;

struct ProgramSpec {
  std::string name;            // FORMPNT, RPTPROC, RPTMAKE, CODEBANK
  int screen_key_items = 110;  // 110, or 2 in RPTPROC and CODEBANK
  // The program's first screen; returning from it leaves to the menu.
  void (*first_screen)(Context&) = nullptr;
};

// Steps 3-10 of the start-up order (the caller has made a fresh context).
void StartUp(Context& ctx, const ProgramSpec& spec);
// The column a text starts at to stand centred on the 80 columns:
// (80 - length) / 2, the fraction dropped; at least 1.
int CentreColumn(const std::string& text);
// NormalColour, clear screen, "Date", "Time", session date, label, title.
void ScreenHeader(Context& ctx, const std::string& title, int title_row);

}  // namespace morvan
