#include "codebank/codebank_program.h"
#include "shell/program_runner.h"

int main() {
  return morvan::RunOnTerminal(morvan::codebank::Spec());
}
