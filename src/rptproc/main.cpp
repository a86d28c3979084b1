/*
 * Hands the report processing spec and the command line to RunOnTerminal.
 */
#include "rptproc/rptproc_program.h"
#include "shell/program_runner.h"

int main(int argc, char** argv) {
  return morvan::RunOnTerminal(morvan::rptproc::Spec(), argc, argv);
}
