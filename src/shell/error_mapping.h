#pragma once
// Failures of the C++ run-time that escape a program's own handling, as the
// run-time errors the error screen knows: memory exhaustion 7, a string too
// long 14, an index out of range 9, an arithmetic overflow 6, a bad
// argument 5, a system or I/O failure by its errno (else 57), anything else
// 51 "Internal error".

#include <exception>

#include "platform/run_time_error.h"

namespace morvan {

// error must hold a std::exception (a RunTimeError comes back as it is).
platform::RunTimeError AsRunTimeError(const std::exception_ptr& error);

}  // namespace morvan
