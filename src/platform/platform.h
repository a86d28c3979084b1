#pragma once
// The machine under a program: the bundle a program run is given.

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/launcher.h"
#include "platform/printer.h"

namespace morvan::platform {

struct Platform {
  Console& console;
  FileSystem& files;
  Launcher& launcher;
  Printer& printer;
};

}  // namespace morvan::platform
