// The memory, port connector, system slot and on-board device sections over
// the largest real table (a VMware guest: 128 memory devices, 64 mapped
// addresses), written to /dev/null. The table is held in memory so that the
// figures are those of the reader, the decoders and the report lines.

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

struct InMemoryTable : korvane::SmbiosTableSource {
  korvane::SmbiosTable table;
  korvane::SmbiosTable ReadTable() const override { return table; }
};

void RunSection(benchmark::State& state, void (*writer)(korvane::ReportContext&)) {
  korvane::InitReportEnvironment();
  auto source = std::make_unique<InMemoryTable>();
  source->table = korvane::SmbiosTable{
      korvane::ReadSmbiosDumpFile(std::string(KORVANE_SMBIOS_FIXTURES) + "/vm-vmware-2017-big.smbios")};
  korvane::Platform platform;
  platform.smbios = std::move(source);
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

void BM_GetMemoryDeviceInfo(benchmark::State& state) { RunSection(state, korvane::GetMemoryDeviceInfo); }
void BM_GetMemDeviceMappedInfo(benchmark::State& state) { RunSection(state, korvane::GetMemDeviceMappedInfo); }
void BM_GetPortConnectorInfo(benchmark::State& state) { RunSection(state, korvane::GetPortConnectorInfo); }
void BM_GetSystemSlotInfo(benchmark::State& state) { RunSection(state, korvane::GetSystemSlotInfo); }
void BM_GetOnBoardSystemInfo(benchmark::State& state) { RunSection(state, korvane::GetOnBoardSystemInfo); }

BENCHMARK(BM_GetMemoryDeviceInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetMemDeviceMappedInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetPortConnectorInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetSystemSlotInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetOnBoardSystemInfo)->Unit(benchmark::kMicrosecond);

}  // namespace
