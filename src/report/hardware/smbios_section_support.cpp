/*
 * Creates the reader of the platform's SMBIOS table and, if the table is empty for a known reason,
 * turns that reason into one remark for the notifier before handing the reader back.
 */
#include "report/hardware/smbios_section_support.h"

namespace korvane {

std::string SmbiosEmptyRemark(SmbiosTableUnavailable why, const std::string& detail) {
  if (why == SmbiosTableUnavailable::kNone) return {};
  std::string remark = "The hardware sections (SMBIOS) are empty: " + std::string(SmbiosUnavailableReason(why));
  switch (why) {
    case SmbiosTableUnavailable::kNoPermission:
      return remark + ". Run korvane as root (for example with sudo) to include them.";
    case SmbiosTableUnavailable::kUnreadable:
      return remark + " (" + detail + ").";
    // A missing table ends here: its reason text needs neither advice on rights nor a detail.
    default:
      return remark + ".";
  }
}

TSmbiosReader ReadReportSmbios(const Platform& platform, ReportNotifier& notifier) {
  TSmbiosReader reader(*platform.smbios);
  const std::string remark = SmbiosEmptyRemark(reader.TableUnavailable(), reader.TableUnavailableDetail());
  if (!remark.empty()) notifier.Remark(remark);
  return reader;
}

}  // namespace korvane
