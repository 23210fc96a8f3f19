#include "cli/console_output.h"

namespace korvane {

// A terminal takes UTF-8 bytes as they are.
void UseConsoleTextOutput() {}

}  // namespace korvane
