#include "report/report_environment.h"

#include <clocale>

#include "text/code_set.h"
#include "report/regional_settings.h"

namespace korvane {

void InitReportEnvironment() {
  std::setlocale(LC_ALL, "");
  CodeSet::InitFromLocale();
  RegionalSettings::InitFromLocale();
}

}  // namespace korvane
