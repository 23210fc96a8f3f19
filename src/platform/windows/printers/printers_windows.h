#pragma once

#include "platform/printers.h"

namespace korvane {

// EnumPrinters of the local and the connected printers.
class WindowsPrinterSource : public PrinterSource {
 public:
  std::vector<std::string> PrinterNames() const override;
};

}  // namespace korvane
