/*
 * Spec() builds one static description when first called; later calls share it.
 */
#include "rptproc/rptproc_program.h"

#include "rptproc/report_selection.h"

namespace morvan::rptproc {

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"RPTPROC", 2, &SelectReport};
  return spec;
}

}  // namespace morvan::rptproc
