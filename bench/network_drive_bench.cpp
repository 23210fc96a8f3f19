// The live "Network Info" and "Drives Info" bodies, written to /dev/null.

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "report/sections/network_drive_sections.h"
#include "report/render/text_sink.h"
#include "smbios/smbios_reader.h"
#include "report/report_environment.h"
#include "report/output/report_file.h"

namespace {

struct QuietNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

// Times a section body together with opening the file, building the reader, sink and context, and
// closing, because all of these stand inside the loop. Only the platform and the notifier are
// shared by the iterations.
void RunSection(benchmark::State& state, void (*body)(korvane::ReportContext&)) {
  korvane::InitReportEnvironment();
  auto platform = korvane::MakeNativePlatform();
  QuietNotifier notifier;
  for (auto _ : state) {
    korvane::ReportFile file;
    file.Open("/dev/null");
    // The reader gets a value-initialised table directly, so building it does not go through the
    // platform's SMBIOS source.
    const korvane::TSmbiosReader smbios(korvane::TRawSMBIOSData{});
    const korvane::RegionalSettings regional;
    korvane::TextSink sink(file, regional);
    korvane::ReportContext ctx{*platform, notifier, sink, smbios, regional};
    body(ctx);
    file.Close();
  }
}

void BM_NetworkInfo(benchmark::State& state) { RunSection(state, korvane::WriteNetworkInfoLines); }
void BM_DrivesInfo(benchmark::State& state) { RunSection(state, korvane::GetDriveInformation); }
// Wall-clock time also counts waiting, which the CPU time of the benchmark thread would leave out.
BENCHMARK(BM_NetworkInfo)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DrivesInfo)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
