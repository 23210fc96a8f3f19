/*
 * Counts processors, cores and packages from the kernel's cpuN folders, and looks up values in
 * cpuinfo text. OnlinePlaces gives each online processor a CpuPlace, and CountCores puts the
 * places into sets, so that threads of one core fall together while the logical count still grows
 * with each. Nothing is kept between calls, so a later call sees processors that have since gone
 * on or offline.
 */
#include "platform/linux/cpu/cpu_topology_linux.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

// Returns nothing, rather than 0, for missing or malformed text, because 0 is a valid id and a
// valid state. A negative number is accepted.
std::optional<long> ReadNumber(const std::filesystem::path& path) {
  const std::string text = ReadFirstLine(path.string());
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The number of a "cpuN" folder name.
std::optional<unsigned> CpuNumber(const std::string& name) {
  // "cpu12" gives 12. Neighbouring folders such as "cpufreq" and "cpuidle" share the prefix but
  // fail the number parse.
  if (name.size() < 4 || name.compare(0, 3, "cpu") != 0) return std::nullopt;
  unsigned number = 0;
  const auto [end, error] = std::from_chars(name.data() + 3, name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

// The boot processor often has no "online" file: it cannot go offline.
bool IsOnline(const std::filesystem::path& cpu) {
  const std::optional<long> online = ReadNumber(cpu / "online");
  return !online || *online != 0;
}

// Where a logical processor sits. A core is known by all four numbers:
// core_id need only be unique within its die or cluster (arm64 numbers the
// cores of each cluster from 0), and kernels without dies or clusters have
// no such files.
struct CpuPlace {
  long package = 0;
  long die = 0;
  long cluster = 0;
  long core = 0;
  // std::set treats two places as one core when neither orders before the other, so a field left
  // out here would merge cores: core 0 of cluster 0 and core 0 of cluster 1 would count once.
  bool operator<(const CpuPlace& other) const {
    return std::tie(package, die, cluster, core) < std::tie(other.package, other.die, other.cluster, other.core);
  }
};

// The places of the online processors, ordered by processor number.
std::map<unsigned, CpuPlace> OnlinePlaces(const std::string& cpu_root) {
  // Folder iteration has no set order. The map sorts by number, which CountCores relies on to find
  // the first online processor.
  std::map<unsigned, CpuPlace> online;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(cpu_root, error)) {
    const std::optional<unsigned> number = CpuNumber(entry.path().filename().string());
    if (!number) continue;
    if (!IsOnline(entry.path())) continue;
    const auto topology = entry.path() / "topology";
    const std::optional<long> package = ReadNumber(topology / "physical_package_id");
    const std::optional<long> core = ReadNumber(topology / "core_id");
    // A processor without a package or core id cannot be placed and is left out of every count. A
    // missing die or cluster id becomes 0 instead.
    if (!package || !core) continue;
    online[*number] = CpuPlace{*package, ReadNumber(topology / "die_id").value_or(0),
                               ReadNumber(topology / "cluster_id").value_or(0), *core};
  }
  return online;
}

}  // namespace

CoreCounts CountCores(const std::string& cpu_root) {
  const std::map<unsigned, CpuPlace> online = OnlinePlaces(cpu_root);
  CoreCounts counts;
  // begin() must not be dereferenced on an empty map, so the zero counts are returned here.
  if (online.empty()) return counts;
  const long first_package = online.begin()->second.package;
  std::set<long> packages;
  std::set<CpuPlace> cores, first_package_cores;
  for (const auto& [number, place] : online) {
    packages.insert(place.package);
    cores.insert(place);
    // The machine-wide sets are filled before this skip. With two packages of two cores and two
    // threads each, the loop ends with logical 4 and physical 2, but packages 2 and cores 4.
    if (place.package != first_package) continue;
    ++counts.logical;
    first_package_cores.insert(place);
  }
  counts.physical = static_cast<uint32_t>(first_package_cores.size());
  counts.packages = static_cast<uint32_t>(packages.size());
  counts.cores = static_cast<uint32_t>(cores.size());
  return counts;
}

bool CoresRunSeveralThreads(const std::string& cpu_root) {
  const std::filesystem::path root(cpu_root);
  // A readable 0 settles the answer as well; only a missing or malformed file leads to the sibling
  // lists.
  if (const std::optional<long> active = ReadNumber(root / "smt" / "active")) return *active != 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
    if (!CpuNumber(entry.path().filename().string()) || !IsOnline(entry.path())) continue;
    // "0", or several processors: "0-1", "0,4".
    const std::string siblings = ReadFirstLine((entry.path() / "topology" / "thread_siblings_list").string());
    if (siblings.find_first_of(",-") != std::string::npos) return true;
  }
  return false;
}

std::string CpuinfoValue(std::string_view cpuinfo, std::string_view key) {
  while (!cpuinfo.empty()) {
    const size_t end = cpuinfo.find('\n');
    const std::string_view line = cpuinfo.substr(0, end);
    // The last line may lack a newline. npos + 1 wraps to 0, so without this case the same text
    // would be searched for ever.
    cpuinfo = end == std::string_view::npos ? std::string_view() : cpuinfo.substr(end + 1);
    const size_t colon = line.find(':');
    // The whole trimmed key is compared, so "model" does not match "model name". Splitting at the
    // first colon keeps later colons in the value.
    if (colon != std::string_view::npos && TrimBlanks(line.substr(0, colon)) == key) {
      return std::string(TrimBlanks(line.substr(colon + 1)));
    }
  }
  return {};
}

}  // namespace korvane
