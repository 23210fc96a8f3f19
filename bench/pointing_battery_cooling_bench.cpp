// The pointing device, battery, cooling device and temperature probe sections
// over a real table with many probes and fans, written to /dev/null. Each
// section builds its own reader, so this is mostly the cost of building one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "report/hardware/hardware_sections.h"
#include "report/render/text_sink.h"
#include "smbios/smbios_reader.h"
#include "report/report_context.h"
#include "smbios/smbios_dump_file.h"

namespace {

struct DumpTableSource : korvane::SmbiosTableSource {
  korvane::SmbiosTable table;
  korvane::SmbiosTable ReadTable() const override { return table; }
};

struct QuietNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

void BM_PointingBatteryCoolingSections(benchmark::State& state) {
  auto source = std::make_unique<DumpTableSource>();
  source->table = korvane::SmbiosTable{
      korvane::ReadSmbiosDumpFile(std::string(KORVANE_SMBIOS_FIXTURES) + "/supermicro-x9dbl-thomas-krenn.smbios")};
  korvane::Platform platform;
  platform.smbios = std::move(source);
  QuietNotifier notifier;
  korvane::ReportFile out;
  out.Open("/dev/null");
  // The report reads and indexes the table once, before its sections.
  const korvane::TSmbiosReader smbios(*platform.smbios);
  const korvane::RegionalSettings regional;
  korvane::TextSink sink(out, regional);
  korvane::ReportContext ctx{platform, notifier, sink, smbios, regional};
  for (auto _ : state) {
    korvane::GetPointingDeviceInfo(ctx);
    korvane::GetBatteryInfo(ctx);
    korvane::GetCoolingDeviceInfo(ctx);
    korvane::GetTempProbeInfo(ctx);
  }
  out.Close();
}
BENCHMARK(BM_PointingBatteryCoolingSections)->Unit(benchmark::kMicrosecond);

}  // namespace
