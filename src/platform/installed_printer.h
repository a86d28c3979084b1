#pragma once
// The printer of the installation, as the optional file PRINTER.CFG in the
// current directory names it on its first line:
//   (no file, or an empty line)  spool to PRINTER.PRN in the current directory
//   a DOS file name              spool to that file (SpoolPrinter)
//   "|" and a command            hand each job to the command (PipePrinter);
//                                the command and its arguments are separated
//                                by blanks, the command an absolute path,
//                                e.g. "|/usr/bin/lpr -P office"

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/printer.h"

namespace morvan::platform {

inline constexpr const char* kPrinterSettingFile = "PRINTER.CFG";
inline constexpr const char* kDefaultSpoolFile = "PRINTER.PRN";

std::unique_ptr<Printer> InstalledPrinter(FileSystem& files);

}  // namespace morvan::platform
