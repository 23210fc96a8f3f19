// Processor counts from GetLogicalProcessorInformationEx records: machines
// the tests cannot run on (two processor groups, two packages, a package
// across groups) are given as records made here.

#include "platform/windows/cpu/processor_topology_windows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace korvane {
namespace {

// Records as the system lays them out.
class Records {
 public:
  // A core or a package over these (group, mask) pairs.
  Records& Add(LOGICAL_PROCESSOR_RELATIONSHIP relationship, const std::vector<std::pair<WORD, KAFFINITY>>& masks) {
    constexpr size_t kMasks =
        offsetof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, Processor) + offsetof(PROCESSOR_RELATIONSHIP, GroupMask);
    std::vector<BYTE> record(kMasks + masks.size() * sizeof(GROUP_AFFINITY));
    SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX head{};
    head.Relationship = relationship;
    head.Size = static_cast<DWORD>(record.size());
    head.Processor.GroupCount = static_cast<WORD>(masks.size());
    std::memcpy(record.data(), &head, kMasks);
    for (size_t i = 0; i < masks.size(); ++i) {
      GROUP_AFFINITY mask{};
      mask.Group = masks[i].first;
      mask.Mask = masks[i].second;
      std::memcpy(record.data() + kMasks + i * sizeof(GROUP_AFFINITY), &mask, sizeof mask);
    }
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    return *this;
  }
  // A record of another kind (a cache, a NUMA node), which counts for nothing.
  Records& AddOther(DWORD size) {
    SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX head{};
    head.Relationship = RelationCache;
    head.Size = size;
    std::vector<BYTE> record(size);
    std::memcpy(record.data(), &head, offsetof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, Processor));
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    return *this;
  }
  // Cores of `threads` logical processors each, filling `count` processors
  // of a group from `first` on.
  Records& AddCores(WORD group, unsigned first, unsigned count, unsigned threads) {
    for (unsigned at = first; at < first + count; at += threads) {
      const KAFFINITY one = 1;
      KAFFINITY mask = 0;
      for (unsigned t = 0; t < threads; ++t) mask |= one << (at + t);
      Add(RelationProcessorCore, {{group, mask}});
    }
    return *this;
  }
  const std::vector<BYTE>& bytes() const { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
};

constexpr unsigned kGroupWidth = sizeof(KAFFINITY) * 8;  // 64, or 32 in a 32-bit build
constexpr KAFFINITY kFullGroup = ~KAFFINITY{0};

TEST(ProcessorTopologyTest, CountsEveryGroupAndPackage) {
  // Two packages, one full processor group each, two threads per core.
  Records records;
  records.Add(RelationProcessorPackage, {{0, kFullGroup}}).AddOther(48).AddCores(0, 0, kGroupWidth, 2);
  records.Add(RelationProcessorPackage, {{1, kFullGroup}}).AddCores(1, 0, kGroupWidth, 2);
  const ProcessorTopology topology = TopologyOfRecords(records.bytes());
  EXPECT_EQ(topology.packages, 2u);
  EXPECT_EQ(topology.cores, kGroupWidth);
  EXPECT_EQ(topology.logical, 2 * kGroupWidth);
  EXPECT_EQ(topology.first_package_cores, kGroupWidth / 2);
  EXPECT_EQ(topology.first_package_logical, kGroupWidth);
}

TEST(ProcessorTopologyTest, PackageAcrossTwoGroupsCountsBothHalves) {
  const KAFFINITY low_half = (KAFFINITY{1} << (kGroupWidth / 2)) - 1;
  Records records;
  records.Add(RelationProcessorPackage, {{0, low_half}, {1, low_half}})
      .AddCores(0, 0, kGroupWidth / 2, 1)
      .AddCores(1, 0, kGroupWidth / 2, 1);
  const ProcessorTopology topology = TopologyOfRecords(records.bytes());
  EXPECT_EQ(topology.packages, 1u);
  EXPECT_EQ(topology.cores, kGroupWidth);
  EXPECT_EQ(topology.first_package_cores, kGroupWidth);
  EXPECT_EQ(topology.first_package_logical, kGroupWidth);
}

TEST(ProcessorTopologyTest, DamagedRecordsEndTheWalk) {
  Records records;
  records.Add(RelationProcessorPackage, {{0, 0xF}}).AddCores(0, 0, 4, 1);
  std::vector<BYTE> bytes = records.bytes();
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    uint32_t cores;
  } cases[] = {
      {"nothing", {}, 0},
      {"cut inside the last core", std::vector<BYTE>(bytes.begin(), bytes.end() - 3), 3},
      {"cut inside a header", std::vector<BYTE>(bytes.begin(), bytes.begin() + 5), 0},
  };
  for (const auto& c : cases) {
    const ProcessorTopology topology = TopologyOfRecords(c.bytes);
    EXPECT_EQ(topology.cores, c.cores) << c.what;
  }
  // A size of zero would never move on.
  SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX head{};
  head.Relationship = RelationProcessorCore;
  head.Size = 0;
  std::vector<BYTE> stuck(sizeof head);
  std::memcpy(stuck.data(), &head, sizeof head);
  EXPECT_EQ(TopologyOfRecords(stuck).cores, 0u);
}

TEST(ProcessorTopologyTest, ThisMachineAgreesWithTheActiveProcessorCount) {
  const ProcessorTopology topology = TopologyOfRecords(ProcessorRecords());
  EXPECT_EQ(topology.logical, GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
  EXPECT_GE(topology.packages, 1u);
  const CpuDescription cpu = MakeNativePlatform()->cpu->Describe();
  EXPECT_EQ(cpu.processor_count, GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
  EXPECT_EQ(cpu.package_count, topology.packages);
  EXPECT_EQ(cpu.core_count, topology.cores);
}

}  // namespace
}  // namespace korvane
