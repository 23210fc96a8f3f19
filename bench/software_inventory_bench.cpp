// The software inventory sections on the live system, written to /dev/null:
// all of them together, and the costlier ones on their own.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/platform.h"
#include "report/report_environment.h"
#include "report/render/text_sink.h"
#include "smbios/smbios_reader.h"
#include "report/output/report_file.h"
#include "report/sections/software_sections.h"

namespace {

// Discards both kinds of notice, so a writer that has something to tell the user neither stops the
// run nor adds output to it.
struct QuietNotifier : korvane::ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

using Writers = std::vector<void (*)(korvane::ReportContext&)>;

// Runs the given writers in vector order, so one benchmark can time a single section or several as
// a group. The platform is made once, outside the timing, and is reused by every iteration.
void RunWriters(benchmark::State& state, const Writers& writers) {
  korvane::InitReportEnvironment();
  const auto platform = korvane::MakeNativePlatform();
  QuietNotifier notifier;
  for (auto _ : state) {
    // A fresh file, reader, sink and context are made for each iteration, and their cost is part
    // of the figure. It weighs most on the benchmarks with a single cheap writer.
    korvane::ReportFile file;
    file.Open("/dev/null");
    const korvane::TSmbiosReader smbios(korvane::TRawSMBIOSData{});
    const korvane::RegionalSettings regional;
    korvane::TextSink sink(file, regional);
    korvane::ReportContext ctx{*platform, notifier, sink, smbios, regional};
    // All writers of one iteration share the same context and sink, so their lines go to the one
    // open file.
    for (auto writer : writers) writer(ctx);
    file.Close();
  }
}

// The nine writers in report order.
BENCHMARK_CAPTURE(RunWriters, WholeInventory,
                  Writers{korvane::GetInstalledApps, korvane::WriteRunningProcessLines, korvane::WriteEnvironmentLines,
                          korvane::GetMachineRuns, korvane::GetUserRuns, korvane::GetUserStartupFolderFiles,
                          korvane::GetMachineStartupFolderFiles, korvane::GetAutoExecAndConfigFiles,
                          korvane::WriteInstalledFontsLines})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RunWriters, InstalledApps, Writers{korvane::GetInstalledApps})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RunWriters, RunningProcess, Writers{korvane::WriteRunningProcessLines})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The two writers are timed as a pair, so the figure is their sum and not that of either one.
BENCHMARK_CAPTURE(RunWriters, AutoRuns, Writers{korvane::GetMachineRuns, korvane::GetUserRuns})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RunWriters, InstalledFonts, Writers{korvane::WriteInstalledFontsLines})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
