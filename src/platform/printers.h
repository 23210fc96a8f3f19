#pragma once
// The printers the system knows.

namespace korvane {

class PrinterSource {
 public:
  virtual ~PrinterSource() = default;
};

}  // namespace korvane
