#pragma once
// The remarks of the Linux sources: each reader that loses a value says so
// here, from any thread; the report takes them when its sections are done.
// One log for the process, since the files and services read are its own.

#include <memory>
#include <string>

#include "platform/source_remarks.h"

namespace korvane {

std::shared_ptr<SourceRemarks> LinuxSourceRemarks();

// Keeps the remark for the report (control characters of a path shown as "?").
void NoteForReport(std::string text);

}  // namespace korvane
