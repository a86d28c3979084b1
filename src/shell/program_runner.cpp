#include "shell/program_runner.h"

#include <optional>

#include "platform/control_flow.h"
#include "platform/run_time_error.h"
#include "shell/exits.h"

namespace morvan {

int RunProgram(platform::Platform& platform, const ProgramSpec& spec) {
  for (;;) {
    // The restart point: every variable cleared, every file closed.
    std::optional<Context> ctx;
    ctx.emplace(platform);
    try {
      try {
        StartUp(*ctx, spec);
        if (spec.first_screen) spec.first_screen(*ctx);
        ExitToMenu(*ctx);
      } catch (const platform::RunTimeError& e) {
        ErrorTrap(*ctx, e);
      }
    } catch (const RestartProgram&) {
      continue;
    } catch (const platform::ProgramEnded& e) {
      return e.status;
    }
  }
}

}  // namespace morvan
