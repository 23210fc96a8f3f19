#include "report/output/current_folder.h"

#include "platform/platform.h"

namespace korvane {
namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// What may not stand in a file name on either system.
bool IsRefusedInFileName(char c) {
  constexpr std::string_view kRefused = "/\\:*?\"<>|";
  return IsControl(c) || kRefused.find(c) != std::string_view::npos;
}

}  // namespace

std::string ChooseReportFolder(const ReportFolderFacts& facts) {
  const bool move = !facts.current_writable || facts.current_is_installation;
  return move && !facts.documents.empty() ? facts.documents : facts.current;
}

std::string DefaultReportFileName(const Platform& platform, bool redacted) {
  if (redacted) return "redacted-report.txt";
  std::string name = platform.identity->ComputerName();
  for (char& c : name) {
    if (IsRefusedInFileName(c)) c = '_';
  }
  // "." and ".." would name a folder, an empty name a hidden file.
  if (name.empty() || name == "." || name == "..") name = "report";
  return name + ".txt";
}

std::string DefaultReportPath(const Platform& platform, bool redacted) {
  return PathInReportFolder(DefaultReportFileName(platform, redacted));
}

std::string PrintablePath(std::string_view path) {
  std::string printable(path);
  for (char& c : printable) {
    if (IsControl(c)) c = '?';
  }
  return printable;
}

}  // namespace korvane
