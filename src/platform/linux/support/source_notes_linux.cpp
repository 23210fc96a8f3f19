/*
 * Keeps one process-wide log, created on first use, and adds each cleaned remark to it.
 */
#include "platform/linux/support/source_notes_linux.h"

#include <utility>

namespace korvane {

std::shared_ptr<SourceRemarks> LinuxSourceRemarks() {
  static const auto remarks = std::make_shared<SourceRemarks>();
  return remarks;
}

void NoteForReport(std::string text) {
  for (char& c : text) {
    // The cast keeps bytes of 0x80 and above, as in UTF-8 sequences, from comparing as negative
    // and being replaced.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  LinuxSourceRemarks()->Add(std::move(text));
}

}  // namespace korvane
