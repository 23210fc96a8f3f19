#include "report/report_section_bodies.h"

#include <vector>

#include "report/section_table.h"

namespace korvane::testing {

std::map<std::string, std::string> SectionBodies(const std::string& report) {
  struct Found {
    std::string key;
    size_t heading;  // the CR LF of the blank line before the title
    size_t body;
  };
  std::vector<Found> found;
  for (const ReportSection& section : ReportSections()) {
    const std::string title(section.title);
    const std::string heading = "\r\n" + title + "\r\n" + std::string(title.size(), '-') + "\r\n";
    const size_t at = report.find(heading);
    if (at != std::string::npos) found.push_back({std::string(section.key), at, at + heading.size()});
  }
  std::map<std::string, std::string> bodies;
  for (size_t i = 0; i < found.size(); ++i) {
    const size_t end = i + 1 < found.size() ? found[i + 1].heading : report.size();
    bodies[found[i].key] = end > found[i].body ? report.substr(found[i].body, end - found[i].body) : std::string();
  }
  return bodies;
}

}  // namespace korvane::testing
