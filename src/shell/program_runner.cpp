#include "shell/program_runner.h"

#include <optional>

#include "platform/control_flow.h"
#include "platform/run_time_error.h"
#include "shell/error_mapping.h"
#include "shell/exits.h"
#include "toolkit/context.h"

namespace morvan {

int RunProgram(platform::Platform& platform, const ProgramSpec& spec) {
  for (;;) {
    // The restart point: every variable cleared, every file closed.
    std::optional<Context> ctx;
    ctx.emplace(platform);
    try {
      // A failure anywhere in the run (the menu and the error screen
      // included) goes to the error trap, which leaves to the menu.
      std::optional<platform::RunTimeError> error;
      for (;;) {
        try {
          if (error) {
            platform::RunTimeError e = *error;
            error.reset();
            ErrorTrap(*ctx, e);
          }
          StartUp(*ctx, spec);
          if (spec.first_screen) spec.first_screen(*ctx);
          ExitToMenu(*ctx);
        } catch (const platform::RunTimeError& e) {
          error = e;
        } catch (const std::exception&) {
          error = AsRunTimeError(std::current_exception());
        }
      }
    } catch (const RestartProgram&) {
      continue;
    } catch (const platform::ProgramEnded& e) {
      return e.status;
    }
  }
}

}  // namespace morvan
