#include "formpnt/formpnt_program.h"
#include "shell/program_runner.h"

int main() {
  return morvan::RunOnTerminal(morvan::formpnt::Spec());
}
