#pragma once
// libcups, opened when a print scheduler is configured or its socket exists.

#include <cups/cups.h>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {

// clang-format off
#define KORVANE_CUPS_FUNCTIONS(F) \
  F(cupsEncryption)               \
  F(cupsFreeDests) F(cupsGetDests2) F(cupsLastError) F(cupsLastErrorString) F(cupsServer) F(httpClose) \
  F(httpConnect2) F(httpSetTimeout) F(ippPort)
// clang-format on
KORVANE_LIBRARY_TABLE(CupsLibrary, KORVANE_CUPS_FUNCTIONS)

inline const CupsLibrary* Cups() { return OnceLoaded<CupsLibrary, kCupsSonames>(); }

}  // namespace korvane
