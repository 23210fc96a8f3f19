#include "platform/linux/support/source_notes_linux.h"

#include <mutex>
#include <utility>

namespace korvane {
namespace {

std::mutex g_notes_mutex;
std::vector<std::string> g_notes;

}  // namespace

void NoteForReport(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  const std::lock_guard<std::mutex> lock(g_notes_mutex);
  g_notes.push_back(std::move(text));
}

std::vector<std::string> LinuxSourceRemarks::Take() {
  const std::lock_guard<std::mutex> lock(g_notes_mutex);
  return std::exchange(g_notes, {});
}

}  // namespace korvane
