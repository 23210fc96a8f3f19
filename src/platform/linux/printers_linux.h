/*
 * Makes LinuxPrinterSource a kind of PrinterSource, usable through that interface.
 */
#pragma once

#include "platform/printers.h"

namespace korvane {

class LinuxPrinterSource : public PrinterSource {
 public:
};

}  // namespace korvane
