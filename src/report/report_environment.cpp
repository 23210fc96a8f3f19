/*
 * Sets the process locale first, because the code set follows it.
 */
#include "report/report_environment.h"

#include <clocale>

#include "text/code_set.h"

namespace korvane {

void InitReportEnvironment() {
  std::setlocale(LC_ALL, "");
  CodeSet::InitFromLocale();
}

}  // namespace korvane
