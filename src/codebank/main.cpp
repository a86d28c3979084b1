/*
 * Hands the codebank Spec and the command line to RunOnTerminal.
 */
#include "codebank/codebank_program.h"
#include "shell/program_runner.h"

int main(int argc, char** argv) {
  return morvan::RunOnTerminal(morvan::codebank::Spec(), argc, argv);
}
