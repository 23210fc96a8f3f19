// The whole report written as text and as the JSON document, in memory: what
// the JSON renderer costs over the text renderer for the same sections. The
// hardware sections read a real table, so that they are not empty when the
// benchmark runs without root rights.

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "report/export_report.h"
#include "report/report_environment.h"
#include "smbios/smbios_dump_file.h"

namespace {

struct SilentNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

void BM_WholeReport(benchmark::State& state, korvane::ReportFormat format) {
  korvane::InitReportEnvironment();
  auto platform = korvane::MakeNativePlatform();
  platform->smbios = std::make_unique<korvane::StoredSmbiosTableSource>(
      korvane::SmbiosDumpFileSource(std::string(KORVANE_SMBIOS_FIXTURES) + "/dell-poweredge-r630.smbios").ReadTable());
  korvane::ExportOptions options;
  options.format = format;
  SilentNotifier notifier;
  for (auto _ : state) benchmark::DoNotOptimize(korvane::ExportToText(*platform, notifier, options));
}
BENCHMARK_CAPTURE(BM_WholeReport, Text, korvane::ReportFormat::kText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeReport, Json, korvane::ReportFormat::kJson)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
