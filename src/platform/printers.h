#pragma once
// The printers the system knows.

#include <string>
#include <vector>

namespace korvane {

class PrinterSource {
 public:
  virtual ~PrinterSource() = default;
  // Names of the installed and connected printers, in no particular order;
  // none when the print service cannot be reached.
  virtual std::vector<std::string> PrinterNames() const = 0;
};

}  // namespace korvane
