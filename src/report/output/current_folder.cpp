#include "report/output/current_folder.h"

#include "platform/platform.h"

namespace korvane {

std::string DefaultReportPath(const Platform& platform) {
  return PathInCurrentFolder(platform.identity->ComputerName() + ".txt");
}

}  // namespace korvane
