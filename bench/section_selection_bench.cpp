// Choosing sections from a long --sections list: the time grows with the
// list's length (Complexity should report O(N)).

#include <benchmark/benchmark.h>

#include <string>

#include "report/section_selection.h"
#include "report/section_table.h"

namespace {

// N names, the titles and keys of the table in turn, the one with a comma
// in its title among them.
std::string LongList(size_t count) {
  const auto& sections = korvane::ReportSections();
  std::string list;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) list += ',';
    const korvane::ReportSection& section = sections[i % sections.size()];
    list += i % 2 == 0 ? section.title : section.key;
  }
  return list;
}

void BM_SelectSectionsFromLongList(benchmark::State& state) {
  const std::string list = LongList(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(korvane::SelectSections(list));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectSectionsFromLongList)->RangeMultiplier(2)->Range(500, 8000)->Complexity();

}  // namespace
