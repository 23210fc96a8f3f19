// The BIOS, system, board, enclosure and processor sections on the largest
// real table (128 processors, 256 caches), written to /dev/null. Each section
// builds its own reader from the dump, as it does in a report.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/platform.h"
#include "report/hardware/hardware_sections.h"
#include "report/render/text_sink.h"
#include "smbios/smbios_reader.h"
#include "report/report_environment.h"
#include "smbios/smbios_dump_file.h"

namespace {

struct SilentNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

void RunSection(benchmark::State& state, void (*writer)(korvane::ReportContext&)) {
  korvane::InitReportEnvironment();
  korvane::Platform platform;
  platform.smbios = std::make_unique<korvane::SmbiosDumpFileSource>(std::string(KORVANE_SMBIOS_FIXTURES) +
                                                                    "/vm-vmware-2017-big.smbios");
  SilentNotifier notifier;
  korvane::ReportFile out;
  out.Open("/dev/null");
  // The report reads and indexes the table once, before its sections.
  const korvane::TSmbiosReader smbios(*platform.smbios);
  const korvane::RegionalSettings regional;
  korvane::TextSink sink(out, regional);
  korvane::ReportContext ctx{platform, notifier, sink, smbios, regional};
  for (auto _ : state) writer(ctx);
  out.Close();
}

void BM_ProcessorInfoBigTable(benchmark::State& state) { RunSection(state, &korvane::GetProcessorInfo); }
void BM_SystemInfoBigTable(benchmark::State& state) { RunSection(state, &korvane::GetSystemInfo); }
void BM_BIOSInfoBigTable(benchmark::State& state) { RunSection(state, &korvane::GetBIOSInfo); }

BENCHMARK(BM_ProcessorInfoBigTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SystemInfoBigTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BIOSInfoBigTable)->Unit(benchmark::kMicrosecond);

}  // namespace
