#include "report/hardware/smbios_section_support.h"

namespace korvane {

const char* const kSmbiosNeedsRootRemark =
    "The hardware sections (SMBIOS) are empty: reading the firmware's SMBIOS table needs root rights. "
    "Run korvane as root (for example with sudo) to include them.";

const char* const kSmbiosNoTableRemark =
    "The hardware sections (SMBIOS) are empty: this machine exposes no SMBIOS table.";

namespace {

void RemarkWhyEmpty(SmbiosTableUnavailable why, const std::string& detail, ReportNotifier& notifier) {
  switch (why) {
    case SmbiosTableUnavailable::kNone:
      break;
    case SmbiosTableUnavailable::kNoPermission:
      notifier.Remark(kSmbiosNeedsRootRemark);
      break;
    case SmbiosTableUnavailable::kNoTable:
      notifier.Remark(kSmbiosNoTableRemark);
      break;
    case SmbiosTableUnavailable::kUnreadable:
      notifier.Remark("The hardware sections (SMBIOS) are empty: the firmware's SMBIOS table cannot be read (" +
                      detail + ").");
      break;
  }
}

// The report's one copy of the table, lent to each section's reader.
class LentTable : public SmbiosTableSource {
 public:
  explicit LentTable(const SmbiosTable& table) : table_(table) {}
  SmbiosTable ReadTable() const override { return table_; }

 private:
  const SmbiosTable& table_;
};

}  // namespace

SmbiosTable ReadReportSmbiosTable(const Platform& platform, ReportNotifier& notifier) {
  SmbiosTable table = platform.smbios->ReadTable();
  RemarkWhyEmpty(table.unavailable, table.detail, notifier);
  return table;
}

TSmbiosReader MakeSectionReader(ReportContext& ctx) {
  if (ctx.smbios_table != nullptr) return TSmbiosReader(LentTable(*ctx.smbios_table));
  TSmbiosReader reader(*ctx.platform.smbios);
  RemarkWhyEmpty(reader.TableUnavailable(), reader.TableUnavailableDetail(), ctx.notifier);
  return reader;
}

}  // namespace korvane
