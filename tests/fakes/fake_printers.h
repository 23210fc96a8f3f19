/*
 * Returns the printer names a test has listed, in the same order and unfiltered.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/printers.h"

namespace korvane::testing {

struct FakePrinterSource : PrinterSource {
  std::vector<std::string> names;
  std::vector<std::string> PrinterNames() const override { return names; }
};

}  // namespace korvane::testing
