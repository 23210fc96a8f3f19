// The whole live report, as the user gets it, written to /dev/null.

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "report/export_report.h"
#include "report/report_environment.h"

namespace {

struct SilentNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

void BM_FullLiveReport(benchmark::State& state) {
  korvane::InitReportEnvironment();
  auto platform = korvane::MakeNativePlatform();
  SilentNotifier notifier;
  for (auto _ : state) {
    korvane::ExportToTextFile("/dev/null", *platform, notifier);
  }
}
BENCHMARK(BM_FullLiveReport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
