#pragma once
// The screen definition print on the printer or on the display: the device
// question, the printer set-up, the pages with their headings, the painted
// screen with its legend (printer only), the auto-sequence setting, the
// boxes, the coloured areas and the field table, and the end of the run.
//
// Page state: page length PL, line count C (every printed line adds 1,
// continuation pieces included), page number. A page heading is started
// when a line would pass PL; before the box and area sections and each of
// their lines when fewer than 4 lines remain, before each field line when
// fewer than 2 remain (the field table heading is then repeated). A page on
// which nothing was printed under its heading is never ended, so small page
// lengths cannot loop. On the display PL is 23 and the width 80, and each
// page end asks "Next page or End print". On the printer PL is the
// configured number of lines per page and each new page is first filled to
// the sheet length.

#include <string>

#include "formpnt/formpnt_state.h"
#include "platform/printer.h"

namespace morvan::formpnt {

using platform::IsRecoverablePrinterError;

// The print width on the printer: the compressed width with its set-up
// string when the normal width is below 132 and a compressed width is set,
// otherwise the normal width; never above 132, and a width below 1 is 80.
int PrinterWidth(const SessionConfig& config, std::string& control);

// The print of state.def (screen state.screen_name). From the screen-name
// screen the field file is opened for the print, the painted screen is
// shown first on the display, and afterwards every file is closed and the
// reserved-word index opened again. From the editor the field file is
// already open, and the editor's screen is shown again afterwards with the
// cursor at row 1, column 1.
void RunDefinitionPrint(FormpntState& state, bool from_editor);

}  // namespace morvan::formpnt
