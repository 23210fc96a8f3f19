#pragma once

#include "platform/printers.h"

namespace korvane::testing {

struct FakePrinterSource : PrinterSource {
};

}  // namespace korvane::testing
