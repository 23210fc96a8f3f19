#include "report/hardware/smbios_section_support.h"

namespace korvane {

const char* const kSmbiosNeedsRootRemark =
    "The hardware sections (SMBIOS) are empty: reading the firmware's SMBIOS table needs root rights. "
    "Run korvane as root (for example with sudo) to include them.";

TSmbiosReader MakeSectionReader(ReportContext& ctx) {
  TSmbiosReader reader(*ctx.platform.smbios);
  if (reader.TableUnavailable() == SmbiosTableUnavailable::kNoPermission) ctx.notifier.Remark(kSmbiosNeedsRootRemark);
  return reader;
}

}  // namespace korvane
