#pragma once

namespace korvane {

// Takes the user's locale for the whole process and reads, once, the report's
// code set and the regional settings from it. Front ends call it at start.
void InitReportEnvironment();

}  // namespace korvane
