/*
 * Lists printer names with two calls: one for the buffer size, one for the data.
 */
#include "platform/windows/printers/printers_windows.h"

#include <windows.h>
#include <winspool.h>

#include "text/wide_text.h"

namespace korvane {

std::vector<std::string> WindowsPrinterSource::PrinterNames() const {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0;
  DWORD count = 0;
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<std::string> names;
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  // If the list has outgrown the buffer since the first call, this fails and no names are
  // returned. The names point into the buffer, which must outlive the loop.
  if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    if (printers[i].pPrinterName != nullptr) names.push_back(WideToUtf8(printers[i].pPrinterName));
  }
  return names;
}

}  // namespace korvane
