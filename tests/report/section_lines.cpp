#include "report/section_lines.h"

#include "fakes/test_support.h"
#include "report/hardware/smbios_section_support.h"
#include "report/output/report_file.h"
#include "report/render/text_sink.h"

namespace korvane::testing {

void WriteSection(ReportFile& file, const SectionBody& writer, const Platform& platform, ReportNotifier& notifier) {
  const TSmbiosReader smbios =
      platform.smbios != nullptr ? ReadReportSmbios(platform, notifier) : TSmbiosReader(TRawSMBIOSData{});
  const RegionalSettings regional = platform.locale != nullptr ? platform.locale->Regional() : RegionalSettings{};
  TextSink sink(file, regional);
  ReportContext ctx{platform, notifier, sink, smbios, regional};
  writer(ctx);
}

std::string SectionText(const SectionBody& writer, const Platform& platform, ReportNotifier& notifier) {
  TempDir dir;
  const std::string path = dir.File("section.txt");
  {
    ReportFile file;
    file.Open(path);
    WriteSection(file, writer, platform, notifier);
    file.Close();
  }
  return ReadFile(path);
}

std::string SectionText(const SectionBody& writer, const Platform& platform) {
  RecordingNotifier notifier;
  return SectionText(writer, platform, notifier);
}

std::vector<std::string> SectionLines(const SectionBody& writer, const Platform& platform, ReportNotifier& notifier) {
  return SplitCrLf(SectionText(writer, platform, notifier));
}

std::vector<std::string> SectionLines(const SectionBody& writer, const Platform& platform) {
  return SplitCrLf(SectionText(writer, platform));
}

}  // namespace korvane::testing
