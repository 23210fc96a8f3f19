#pragma once
// The remarks of the Linux sources: each reader that loses a value says so
// here, from any thread; the report takes them when its sections are done.

#include <string>
#include <vector>

#include "platform/source_remarks.h"

namespace korvane {

// Keeps the remark for the report (control characters of a path shown as "?").
void NoteForReport(std::string text);

class LinuxSourceRemarks : public SourceRemarks {
 public:
  std::vector<std::string> Take() override;
};

}  // namespace korvane
