/*
 * Reads a time limit from the environment, taking only a complete number within range.
 */
#include "platform/linux/support/deadline_setting_linux.h"

#include <cstdlib>

namespace korvane {

std::chrono::milliseconds DeadlineSetting(const char* variable, std::chrono::milliseconds fallback) {
  const char* text = std::getenv(variable);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long ms = std::strtol(text, &end, 10);
  // "1500" is accepted; "1500ms", "0" and "600001" give the fallback.
  return *end == '\0' && ms > 0 && ms <= 600000 ? std::chrono::milliseconds(ms) : fallback;
}

}  // namespace korvane
