// Building an SMBIOS reader from each real table and walking all its record
// lists: a report builds a reader fourteen times, so this must stay in
// microseconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "fuzz/smbios_reader_walk.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"
#include "smbios/smbios_table_source.h"

namespace korvane {
namespace {

void BuildReader(benchmark::State& state, const std::string& path) {
  const StoredSmbiosTableSource source(SmbiosTable{ReadSmbiosDumpFile(path)});
  for (auto _ : state) {
    TSmbiosReader reader(source);
    benchmark::DoNotOptimize(reader.SMBiosTablesList().data());
  }
}

void BuildReaderAndWalk(benchmark::State& state, const std::string& path) {
  const StoredSmbiosTableSource source(SmbiosTable{ReadSmbiosDumpFile(path)});
  for (auto _ : state) {
    TSmbiosReader reader(source);
    benchmark::DoNotOptimize(testing::WalkReader(reader));
  }
}

void LoadDumpFile(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    TSmbiosReader reader(path);
    benchmark::DoNotOptimize(reader.SMBiosTablesList().data());
  }
}

// One benchmark of each kind per table of the test data.
const bool kRegistered = [] {
  for (const auto& entry : std::filesystem::directory_iterator(KORVANE_SMBIOS_FIXTURES)) {
    if (entry.path().extension() != ".smbios") continue;
    const std::string name = entry.path().stem().string();
    const std::string path = entry.path().string();
    benchmark::RegisterBenchmark(("SmbiosBuildReader/" + name).c_str(), BuildReader, path)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("SmbiosBuildReaderAndWalk/" + name).c_str(), BuildReaderAndWalk, path)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("SmbiosLoadDumpFile/" + name).c_str(), LoadDumpFile, path)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace korvane
