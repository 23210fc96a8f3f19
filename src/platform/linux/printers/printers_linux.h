#pragma once

#include "platform/printers.h"

namespace korvane {

// The CUPS destinations. A scheduler that is not there answers at once: a
// local socket is looked for before connecting, and a network server gets a
// short connection time-out.
class LinuxPrinterSource : public PrinterSource {
 public:
  std::vector<std::string> PrinterNames() const override;
};

}  // namespace korvane
