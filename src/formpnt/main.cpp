/*
 * Runs the painter on the terminal and returns its exit status.
 */
#include "formpnt/formpnt_program.h"
#include "shell/program_runner.h"

int main(int argc, char** argv) {
  return morvan::RunOnTerminal(morvan::formpnt::Spec(), argc, argv);
}
