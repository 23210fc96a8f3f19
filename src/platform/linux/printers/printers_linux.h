#pragma once

#include <chrono>

#include "platform/printers.h"

namespace korvane {

// The time the print service is given for the whole query (connection and
// every request): KORVANE_PRINTERS_TIMEOUT_MS when set to a number of
// milliseconds, else one second.
std::chrono::milliseconds DefaultPrinterDeadline();

// The CUPS destinations. A scheduler that is not there answers at once: a
// local socket is looked for before connecting. One that is configured but
// cannot be reached, fails, or does not answer within the deadline leaves
// the list empty and a remark saying so; the query runs on a helper thread,
// so that nothing in the library (a file it reads, a request) holds the
// report longer.
class LinuxPrinterSource : public PrinterSource {
 public:
  explicit LinuxPrinterSource(std::chrono::milliseconds deadline = DefaultPrinterDeadline()) : deadline_(deadline) {}
  std::vector<std::string> PrinterNames() const override;

 private:
  std::chrono::milliseconds deadline_;
};

}  // namespace korvane
