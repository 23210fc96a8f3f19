/*
 * Picks the folder for the default report and names the file after the computer.
 */
#include "report/output/current_folder.h"

#include "platform/platform.h"

namespace korvane {

std::string ChooseReportFolder(const ReportFolderFacts& facts) {
  const bool move = !facts.current_writable || facts.current_is_installation;
  // Without a Documents folder the current one is kept, even when not writable.
  return move && !facts.documents.empty() ? facts.documents : facts.current;
}

std::string DefaultReportPath(const Platform& platform) {
  return PathInReportFolder(platform.identity->ComputerName() + ".txt");
}

}  // namespace korvane
