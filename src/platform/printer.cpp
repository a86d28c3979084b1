/*
 * Sorts error numbers into those a retry may cure and the rest; an unlisted number, 0 included,
 * gives false.
 */
#include "platform/printer.h"

#include "platform/run_time_error.h"

namespace morvan::platform {

bool IsRecoverablePrinterError(int error_number) {
  switch (error_number) {
    case kDeviceTimeout:
    case kDeviceFault:
    case kOutOfPaper:
    case kDeviceIoError:
    case kDeviceUnavailable:
    case kDiskNotReady:
    case kDiskMediaError:
      return true;
    default:
      return false;
  }
}

}  // namespace morvan::platform
