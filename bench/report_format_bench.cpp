// The same sections written as the text report and as the JSON document, to
// /dev/null: what the JSON renderer costs over the text renderer. The
// sections are those with a structured form, read from this machine.

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "report/export_report.h"
#include "report/report_environment.h"
#include "report/section_table.h"

namespace {

struct SilentNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

void BM_StructuredSections(benchmark::State& state, korvane::ReportFormat format) {
  korvane::InitReportEnvironment();
  auto platform = korvane::MakeNativePlatform();
  korvane::ExportOptions options;
  options.format = format;
  for (size_t i = 0; i < korvane::ReportSections().size(); ++i) {
    if (korvane::ReportSections()[i].write_lines == nullptr) options.sections.push_back(i);
  }
  SilentNotifier notifier;
  for (auto _ : state) korvane::ExportReport("/dev/null", *platform, notifier, options);
}
BENCHMARK_CAPTURE(BM_StructuredSections, Text, korvane::ReportFormat::kText)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StructuredSections, Json, korvane::ReportFormat::kJson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
