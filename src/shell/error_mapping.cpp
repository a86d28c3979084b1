/*
 * Turns a caught C++ exception into a numbered run-time error by rethrowing it and letting the
 * first matching handler choose the number. Handlers for derived types must stay above the one for
 * std::exception, which would otherwise take them all.
 */
#include "shell/error_mapping.h"

#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

namespace morvan {

platform::RunTimeError AsRunTimeError(const std::exception_ptr& error) {
  using platform::RunTimeError;
  try {
    // The pointer must hold an exception; rethrowing a null one is undefined.
    std::rethrow_exception(error);
  } catch (const RunTimeError& e) {
    return e;
  } catch (const std::bad_alloc& e) {
    return RunTimeError(platform::kOutOfMemory, e.what());
  } catch (const std::length_error& e) {
    return RunTimeError(platform::kOutOfStringSpace, e.what());
  } catch (const std::out_of_range& e) {
    return RunTimeError(platform::kSubscriptOutOfRange, e.what());
  } catch (const std::overflow_error& e) {
    return RunTimeError(platform::kOverflow, e.what());
  } catch (const std::underflow_error& e) {
    return RunTimeError(platform::kOverflow, e.what());
  } catch (const std::range_error& e) {
    return RunTimeError(platform::kOverflow, e.what());
  } catch (const std::invalid_argument& e) {
    return RunTimeError(platform::kIllegalFunctionCall, e.what());
  } catch (const std::system_error& e) {
    // Only the generic and system categories carry errno values. A stream failure has a category
    // of its own, where the value 1 is not errno 1, so it becomes a device error.
    int number = e.code().category() == std::generic_category() ||
                         e.code().category() == std::system_category()
                     ? platform::ErrorNumberFromErrno(e.code().value(), platform::kDeviceIoError)
                     : platform::kDeviceIoError;
    return RunTimeError(number, e.what());
  } catch (const std::exception& e) {
    return RunTimeError(platform::kInternalError, e.what());
  } catch (...) {
    return RunTimeError(platform::kInternalError, "unknown failure");
  }
}

}  // namespace morvan
