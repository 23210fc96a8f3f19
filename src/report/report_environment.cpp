#include "report/report_environment.h"

#include <clocale>

#include "report/format/regional_settings.h"
#include "text/code_set.h"

namespace korvane {

void InitReportEnvironment() {
  std::setlocale(LC_ALL, "");
  CodeSet::InitFromLocale();
  RegionalSettings::InitFromLocale();
}

}  // namespace korvane
