/*
 * Counts packages, cores and logical processors from a buffer of variable-length system records.
 * ProcessorRecords fetches the buffer and TopologyOfRecords walks it, so the counting can also run
 * on a buffer from elsewhere. Cores are matched to the first package by comparing processor masks,
 * since their records do not name a package.
 */
#include "platform/windows/cpu/processor_topology_windows.h"

#include <cstddef>
#include <cstring>

namespace korvane {
namespace {

// The processor masks of a record of cores or packages: one GROUP_AFFINITY
// per group it spans.
std::vector<GROUP_AFFINITY> GroupMasks(const BYTE* record, size_t size) {
  std::vector<GROUP_AFFINITY> masks;
  constexpr size_t kProcessor = offsetof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, Processor);
  constexpr size_t kGroupCount = kProcessor + offsetof(PROCESSOR_RELATIONSHIP, GroupCount);
  constexpr size_t kMasks = kProcessor + offsetof(PROCESSOR_RELATIONSHIP, GroupMask);
  if (size < kGroupCount + sizeof(WORD)) return masks;
  WORD count = 0;
  std::memcpy(&count, record + kGroupCount, sizeof count);
  // The record's size bounds the walk as well as its count. With 16-byte masks starting at byte
  // 32, a 48-byte record yields one mask even if it claims two.
  for (WORD i = 0; i < count && kMasks + (i + 1) * sizeof(GROUP_AFFINITY) <= size; ++i) {
    GROUP_AFFINITY mask{};
    std::memcpy(&mask, record + kMasks + i * sizeof(GROUP_AFFINITY), sizeof mask);
    masks.push_back(mask);
  }
  return masks;
}

uint32_t LogicalOf(const std::vector<GROUP_AFFINITY>& masks) {
  uint32_t count = 0;
  // Each set bit is one logical processor, so a core with mask 0x3 counts as two.
  for (const GROUP_AFFINITY& mask : masks) count += static_cast<uint32_t>(__builtin_popcountll(mask.Mask));
  return count;
}

bool Overlap(const std::vector<GROUP_AFFINITY>& a, const std::vector<GROUP_AFFINITY>& b) {
  for (const GROUP_AFFINITY& x : a) {
    for (const GROUP_AFFINITY& y : b) {
      // The groups must match too, because bit 0 of group 0 and bit 0 of group 1 are different
      // processors.
      if (x.Group == y.Group && (x.Mask & y.Mask) != 0) return true;
    }
  }
  return false;
}

}  // namespace

ProcessorTopology TopologyOfRecords(const std::vector<BYTE>& records) {
  ProcessorTopology topology;
  std::vector<std::vector<GROUP_AFFINITY>> cores;
  std::vector<GROUP_AFFINITY> first_package;
  constexpr size_t kHead = offsetof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, Processor);
  for (size_t at = 0; at + kHead <= records.size();) {
    SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX head{};
    // Only the head is copied, as a record may be shorter than the full structure.
    std::memcpy(&head, records.data() + at, kHead);
    // A size below the head's would stall the walk at zero; the subtraction cannot wrap because
    // the loop condition keeps at within the buffer.
    if (head.Size < kHead || head.Size > records.size() - at) break;
    const BYTE* record = records.data() + at;
    if (head.Relationship == RelationProcessorCore) {
      cores.push_back(GroupMasks(record, head.Size));
      topology.logical += LogicalOf(cores.back());
    } else if (head.Relationship == RelationProcessorPackage) {
      if (topology.packages++ == 0) first_package = GroupMasks(record, head.Size);
    }
    at += head.Size;
  }
  topology.cores = static_cast<uint32_t>(cores.size());
  // Without package masks, all logical processors and cores count as the first package's.
  topology.first_package_logical = first_package.empty() ? topology.logical : LogicalOf(first_package);
  // Cores are compared after the walk because the package record may follow theirs.
  for (const std::vector<GROUP_AFFINITY>& core : cores) {
    if (first_package.empty() || Overlap(core, first_package)) ++topology.first_package_cores;
  }
  return topology;
}

std::vector<BYTE> ProcessorRecords() {
  DWORD size = 0;
  // This call is expected to fail; it is made for the required size it stores.
  GetLogicalProcessorInformationEx(RelationAll, nullptr, &size);
  if (size == 0) return {};
  std::vector<BYTE> records(size);
  if (!GetLogicalProcessorInformationEx(
          RelationAll, reinterpret_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*>(records.data()), &size)) {
    return {};
  }
  // The second call stores the number of bytes it wrote, and the buffer is cut to that.
  records.resize(size);
  return records;
}

}  // namespace korvane
