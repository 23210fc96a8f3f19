// The whole report, as the user gets it, written to /dev/null: live, and
// with the hardware sections reading the largest real SMBIOS table.

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "report/export_report.h"
#include "report/report_environment.h"
#include "smbios/smbios_dump_file.h"

namespace {

// Drops alerts and remarks, so an export runs unattended and the figures hold no cost of showing
// them.
struct SilentNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

void BM_FullLiveReport(benchmark::State& state) {
  korvane::InitReportEnvironment();
  auto platform = korvane::MakeNativePlatform();
  SilentNotifier notifier;
  // The environment and the platform are set up above the loop, outside the timing, and one
  // platform serves every iteration.
  for (auto _ : state) {
    korvane::ExportToTextFile("/dev/null", *platform, notifier);
  }
}
BENCHMARK(BM_FullLiveReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullReportLargestSmbiosTable(benchmark::State& state) {
  korvane::InitReportEnvironment();
  auto platform = korvane::MakeNativePlatform();
  // Replaces just the SMBIOS source of the native platform, so the rest of the report still
  // describes the live machine. It must come before the loop, or the first export would use the
  // machine's own table.
  platform->smbios = std::make_unique<korvane::SmbiosDumpFileSource>(std::string(KORVANE_SMBIOS_FIXTURES) +
                                                                     "/vm-vmware-2017-big.smbios");
  SilentNotifier notifier;
  for (auto _ : state) {
    korvane::ExportToTextFile("/dev/null", *platform, notifier);
  }
}
BENCHMARK(BM_FullReportLargestSmbiosTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
