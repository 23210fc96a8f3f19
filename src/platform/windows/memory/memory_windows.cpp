/*
 * Builds a MemoryStatus from two independent Windows queries made anew on each call, one for
 * memory amounts and one for the application address range. Nothing is cached.
 */
#include "platform/windows/memory/memory_windows.h"

#include <windows.h>

#include <stdexcept>

#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {

MemoryStatus WindowsMemorySource::Status() const {
  MEMORYSTATUSEX status{};
  // Windows reads the structure's size from this field and rejects the call if it is unset, so it
  // must come first.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) {
    throw std::runtime_error("GlobalMemoryStatusEx failed: " + SystemErrorText(GetLastError()));
  }
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  MemoryStatus memory;
  memory.physical_total = status.ullTotalPhys;
  memory.physical_available = status.ullAvailPhys;
  // Windows' "page file" figures are the commit limit and what remains of it, not the file's size
  // on disk.
  memory.commit_total = status.ullTotalPageFile;
  memory.commit_available = status.ullAvailPageFile;
  memory.virtual_total = status.ullTotalVirtual;
  memory.virtual_available = status.ullAvailVirtual;
  memory.extended_virtual_available = status.ullAvailExtendedVirtual;
  memory.min_app_address = reinterpret_cast<uintptr_t>(info.lpMinimumApplicationAddress);
  memory.max_app_address = reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress);
  return memory;
}

}  // namespace korvane
