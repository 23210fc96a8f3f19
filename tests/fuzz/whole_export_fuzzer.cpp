// Fuzz target: a whole report (every section, in memory) over a machine whose
// SMBIOS table is the input. The first four bytes are the calling method and
// the version values, the rest is the structure table. Besides the sanitizers
// it checks what every report must be: CR LF lines without control
// characters.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fakes/fake_platform.h"
#include "text/code_set.h"
#include "report/export_report.h"
#include "report/format/regional_settings.h"

namespace {

struct QuietNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

bool IsCleanReport(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    korvane::CodeSet::Use("UTF-8");
    return true;
  }();
  (void)initialised;
  if (size < 4) return 0;
  korvane::testing::FakePlatform fake;
  korvane::SmbiosTable& table = fake.smbios->table;
  table.raw.Used20CallingMethod = data[0];
  table.raw.SMBIOSMajorVersion = data[1];
  table.raw.SMBIOSMinorVersion = data[2];
  table.raw.DmiRevision = data[3];
  table.raw.SMBIOSTableData.assign(data + 4, data + size);
  table.raw.Length = static_cast<uint32_t>(table.raw.SMBIOSTableData.size());
  QuietNotifier notifier;
  const korvane::ExportOptions pinned{[] { return std::time_t{1781523045}; }};
  if (!IsCleanReport(korvane::ExportToText(fake.platform, notifier, pinned))) std::abort();
  return 0;
}
