#pragma once
// The printer of the installation, as the optional file PRINTER.CFG in the
// current directory names it on its first line:
//   (no file, or an empty line)  spool to PRINTER.PRN in the current directory
//   a DOS file name              spool to that file (SpoolPrinter)
//   "|" and a command            hand each job to the command (PipePrinter);
//                                the command and its arguments are separated
//                                by blanks, the command an absolute path,
//                                e.g. "|/usr/bin/lpr -P office"
// A second line "TIMEOUT=n" (blanks and case do not matter) sets the seconds
// a print command may go without taking its input or ending before the job
// fails as a device time-out: 1 to 3600, 30 when the line is missing or holds
// anything else.

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/printer.h"

namespace morvan::platform {

inline constexpr const char* kPrinterSettingFile = "PRINTER.CFG";
inline constexpr const char* kDefaultSpoolFile = "PRINTER.PRN";

// The console is the one the print command's waits go through.
std::unique_ptr<Printer> InstalledPrinter(FileSystem& files, Console& console);

}  // namespace morvan::platform
