/*
 * Flattens the evidence into a list of readings, turns each reading into at most one clue, and
 * weighs the clues into a verdict. ReadValues fixes the order of the readings, ClueOf judges them
 * by the signature table or the rule table, host clues then remove the guest clues of their
 * family, and StrongestName picks one hypervisor and one container by rank. The order of the
 * readings carries through to the end: it settles ties between equal ranks and is the order of the
 * evidence in the verdict. Guest clues have to be removed before any field of the verdict is
 * worked out.
 */
#include "report/inventory/virtualization_classifier.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace korvane {
namespace {

// Each value the rules look at.
enum class Reading : uint8_t {
  kNone,
  kHypervisorBit,
  kHypervisorVendor,
  kSecondHypervisorVendor,
  kHyperVRootPartition,
  kSysVendor,
  kProductName,
  kProductVersion,
  kBiosVendor,
  kBiosVersion,
  kBoardVendor,
  kChassisVendor,
  kVirtualMachineBit,
  kSystemBiosVersion,
  kSysHypervisorType,
  kProcXen,
  kXenCapabilities,
  kDeviceTreeHypervisor,
  kDockerEnv,
  kContainerEnv,
  kSystemdContainer,
  kInitContainerVariable,
  kInitCgroup,
  kMountRoot,
  kMountType,
  kOpenVz,
  kKernelRelease,
  kWslDistroName,
};

// One value and the place it came from. Several entries may share a `what`: a vendor string read
// from the system and again from the SMBIOS table gives two entries that differ in `source`, and
// the same rules judge both.
struct ReadValue {
  Reading what;
  std::string source;
  std::string value;
};

// Case is ignored throughout: firmware writers spell their names as they like.
enum class Match : uint8_t { kAny, kEquals, kStartsWith, kContains };

// A host clue sets aside the guest clues of its own family only: a Hyper-V
// root partition can still be a guest of a cloud, as its firmware strings say.
enum class Family : uint8_t { kProcessor, kFirmware, kXen, kContainer };

// Ranks: which named clue wins when several name different hypervisors. A
// cloud's firmware strings name the service although its processor says
// "KVMKVMKVM"; a hypervisor presenting another's interface names itself in
// the second leaf; the first leaf outranks generic firmware strings ("QEMU"
// under KVM).
constexpr int kUnnamed = 0, kGeneric = 1, kKernel = 2, kSpecific = 3, kCloud = 4;

// One row of the rule table. For a given reading the first row that fits ends the search, even if
// a later row has a higher rank, so where two rows can fit the same value their order decides.
struct Rule {
  Reading what;
  Match match;
  std::string_view text;
  ClueKind kind;
  std::string_view name;  // for a container marker, empty: the value is the name
  int rank;
  Family family;
  // A second reading that must equal this text as well.
  Reading also_what = Reading::kNone;
  // The second value may come from another source than the first, since all readings are searched.
  // "Microsoft Corporation" as sys_vendor gives a clue only if some product_name equals "Virtual
  // Machine"; the vendor string alone gives none.
  std::string_view also_text = {};
};

constexpr ClueKind kVm = ClueKind::kVirtualMachine;
constexpr ClueKind kHostClue = ClueKind::kHost;
constexpr ClueKind kBox = ClueKind::kContainer;

// The signatures of CPUID leaves 40000000h and 40000100h.
constexpr struct {
  // Compared exactly, after trailing spaces have been cut from the value read, so an entry here
  // must not end in a space. Leading and inner spaces count.
  std::string_view signature;
  std::string_view name;
} kHypervisorSignatures[] = {
    {"KVMKVMKVM", "kvm"},           {"Linux KVM Hv", "kvm"},     {"TCGTCGTCGTCG", "qemu"},
    {"Microsoft Hv", "hyper-v"},    {"VMwareVMware", "vmware"},  {"XenVMMXenVMM", "xen"},
    {"VBoxVBoxVBox", "virtualbox"}, {"prl hyperv", "parallels"}, {" lrpepyh  vr", "parallels"},
    {"bhyve bhyve", "bhyve"},       {"ACRNACRNACRN", "acrn"},    {"QNXQVMBSQG", "qnx"},
    {"Jailhouse", "jailhouse"},
};

// A reading without a row here, other than the two CPUID signatures, yields no clue and does not
// show up in the verdict. Order matters among the cgroup rows: a line holding both "/kubepods" and
// "/docker-" is reported as "docker", because that row stands first.
constexpr Rule kRules[] = {
    // The processor.
    {Reading::kHypervisorBit, Match::kAny, "", kVm, "", kUnnamed, Family::kProcessor},
    {Reading::kHyperVRootPartition, Match::kAny, "", kHostClue, "hyper-v", kUnnamed, Family::kProcessor},
    // The firmware strings, from the system and from the SMBIOS table alike.
    {Reading::kSysVendor, Match::kEquals, "QEMU", kVm, "qemu", kGeneric, Family::kFirmware},
    {Reading::kProductName, Match::kStartsWith, "KVM", kVm, "kvm", kGeneric, Family::kFirmware},
    {Reading::kProductName, Match::kEquals, "KubeVirt", kVm, "kvm", kGeneric, Family::kFirmware},
    {Reading::kSysVendor, Match::kStartsWith, "VMware", kVm, "vmware", kGeneric, Family::kFirmware},
    {Reading::kProductName, Match::kStartsWith, "VMware", kVm, "vmware", kGeneric, Family::kFirmware},
    {Reading::kSysVendor, Match::kEquals, "Microsoft Corporation", kVm, "hyper-v", kGeneric, Family::kFirmware,
     Reading::kProductName, "Virtual Machine"},
    {Reading::kProductName, Match::kEquals, "BHYVE", kVm, "bhyve", kGeneric, Family::kFirmware},
    {Reading::kSysVendor, Match::kEquals, "Bochs", kVm, "bochs", kGeneric, Family::kFirmware},
    {Reading::kBiosVendor, Match::kEquals, "Bochs", kVm, "bochs", kGeneric, Family::kFirmware},
    {Reading::kSysVendor, Match::kEquals, "innotek GmbH", kVm, "virtualbox", kSpecific, Family::kFirmware},
    {Reading::kProductName, Match::kEquals, "VirtualBox", kVm, "virtualbox", kSpecific, Family::kFirmware},
    {Reading::kSysVendor, Match::kStartsWith, "Parallels", kVm, "parallels", kSpecific, Family::kFirmware},
    {Reading::kProductName, Match::kStartsWith, "Parallels", kVm, "parallels", kSpecific, Family::kFirmware},
    {Reading::kSysVendor, Match::kEquals, "Xen", kVm, "xen", kSpecific, Family::kFirmware},
    {Reading::kBiosVendor, Match::kEquals, "Xen", kVm, "xen", kSpecific, Family::kFirmware},
    {Reading::kSysVendor, Match::kEquals, "Amazon EC2", kVm, "amazon", kCloud, Family::kFirmware},
    {Reading::kBiosVendor, Match::kEquals, "Amazon EC2", kVm, "amazon", kCloud, Family::kFirmware},
    {Reading::kBiosVersion, Match::kContains, ".amazon", kVm, "amazon", kCloud, Family::kFirmware},
    {Reading::kProductName, Match::kEquals, "Google Compute Engine", kVm, "google", kCloud, Family::kFirmware},
    {Reading::kSysVendor, Match::kEquals, "Alibaba Cloud", kVm, "alibaba", kCloud, Family::kFirmware},
    {Reading::kVirtualMachineBit, Match::kAny, "", kVm, "", kUnnamed, Family::kFirmware},
    // Windows' copy of the BIOS version strings.
    {Reading::kSystemBiosVersion, Match::kStartsWith, "VBOX", kVm, "virtualbox", kGeneric, Family::kFirmware},
    {Reading::kSystemBiosVersion, Match::kStartsWith, "VRTUAL", kVm, "hyper-v", kGeneric, Family::kFirmware},
    {Reading::kSystemBiosVersion, Match::kStartsWith, "BOCHS", kVm, "bochs", kGeneric, Family::kFirmware},
    {Reading::kSystemBiosVersion, Match::kStartsWith, "QEMU", kVm, "qemu", kGeneric, Family::kFirmware},
    {Reading::kSystemBiosVersion, Match::kStartsWith, "Xen", kVm, "xen", kGeneric, Family::kFirmware},
    // The kernel's Xen interfaces; its host domain has them too.
    {Reading::kSysHypervisorType, Match::kEquals, "xen", kVm, "xen", kKernel, Family::kXen},
    {Reading::kProcXen, Match::kAny, "", kVm, "xen", kKernel, Family::kXen},
    {Reading::kDeviceTreeHypervisor, Match::kStartsWith, "xen,", kVm, "xen", kKernel, Family::kXen},
    {Reading::kXenCapabilities, Match::kContains, "control_d", kHostClue, "xen", kUnnamed, Family::kXen},
    // Containers: what a manager says outright, then the files it leaves,
    // then the traces of its cgroups and mounts.
    {Reading::kSystemdContainer, Match::kAny, "", kBox, "", kCloud, Family::kContainer},
    {Reading::kInitContainerVariable, Match::kAny, "", kBox, "", kCloud, Family::kContainer},
    {Reading::kDockerEnv, Match::kAny, "", kBox, "docker", kSpecific, Family::kContainer},
    {Reading::kContainerEnv, Match::kAny, "", kBox, "podman", kSpecific, Family::kContainer},
    {Reading::kOpenVz, Match::kAny, "", kBox, "openvz", kSpecific, Family::kContainer},
    {Reading::kInitCgroup, Match::kContains, "/docker/", kBox, "docker", kKernel, Family::kContainer},
    {Reading::kInitCgroup, Match::kContains, "/docker-", kBox, "docker", kKernel, Family::kContainer},
    {Reading::kInitCgroup, Match::kContains, "/libpod-", kBox, "podman", kKernel, Family::kContainer},
    {Reading::kInitCgroup, Match::kContains, "/lxc/", kBox, "lxc", kKernel, Family::kContainer},
    {Reading::kInitCgroup, Match::kContains, "/lxc.payload", kBox, "lxc", kKernel, Family::kContainer},
    {Reading::kInitCgroup, Match::kContains, "/kubepods", kBox, "kubernetes", kGeneric, Family::kContainer},
    {Reading::kMountRoot, Match::kContains, "/docker/containers/", kBox, "docker", kKernel, Family::kContainer},
    {Reading::kMountRoot, Match::kContains, "/overlay-containers/", kBox, "podman", kKernel, Family::kContainer},
    {Reading::kMountRoot, Match::kContains, "/kubelet/pods/", kBox, "kubernetes", kGeneric, Family::kContainer},
    {Reading::kMountType, Match::kEquals, "fuse.lxcfs", kBox, "lxc", kGeneric, Family::kContainer},
    {Reading::kKernelRelease, Match::kContains, "microsoft", kBox, "wsl", kKernel, Family::kContainer},
    {Reading::kWslDistroName, Match::kAny, "", kBox, "wsl", kKernel, Family::kContainer},
};

// Changes only A to Z and leaves other bytes, such as those of UTF-8 text, as they are. Unlike
// std::tolower it does not depend on the locale and has no trouble with negative char values.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first because this form of std::equal reads as many characters from `b`
// as `a` holds, and would run past the end of a shorter `b`.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool Matches(Match match, std::string_view value, std::string_view text) {
  switch (match) {
    case Match::kAny:
      // Being in the list is enough: ReadValues adds a flag only when it is set and drops empty
      // values.
      return true;
    case Match::kEquals:
      return SameIgnoringCase(value, text);
    case Match::kStartsWith:
      return value.size() >= text.size() && SameIgnoringCase(value.substr(0, text.size()), text);
    case Match::kContains:
      // Written as a sum because the sizes are unsigned, and value.size() - text.size() would wrap
      // around for a short value. With a value of 3 characters and the text ".amazon" of 7, 0 + 7
      // <= 3 is false and the loop never starts.
      for (size_t at = 0; at + text.size() <= value.size(); ++at) {
        if (SameIgnoringCase(value.substr(at, text.size()), text)) return true;
      }
      return false;
  }
  // Each enumerator returns above; this line serves a value outside the enumeration.
  return false;
}

// The hypervisor a CPUID signature names; empty for one the table does not know.
std::string_view HypervisorOfSignature(std::string_view signature) {
  while (!signature.empty() && signature.back() == ' ') signature.remove_suffix(1);
  // Case counts here, unlike in the rules. A value "bhyve bhyve " of twelve characters has lost
  // its last space by now and equals the entry of eleven. The name returned points into the
  // constant table, so it outlives the argument.
  for (const auto& row : kHypervisorSignatures) {
    if (signature == row.signature) return row.name;
  }
  return {};
}

// Adds the seven strings under one origin, so that "smbios" and "sys_vendor" give the source
// "smbios.sys_vendor". Empty strings are added too and left for ReadValues to drop.
void AddFirmwareStrings(std::vector<ReadValue>& reads, const std::string& origin,
                        const FirmwareIdentityStrings& strings) {
  const struct {
    Reading what;
    const char* field;
    const std::string& value;
  } fields[] = {
      {Reading::kSysVendor, "sys_vendor", strings.sys_vendor},
      {Reading::kProductName, "product_name", strings.product_name},
      {Reading::kProductVersion, "product_version", strings.product_version},
      {Reading::kBiosVendor, "bios_vendor", strings.bios_vendor},
      {Reading::kBiosVersion, "bios_version", strings.bios_version},
      {Reading::kBoardVendor, "board_vendor", strings.board_vendor},
      {Reading::kChassisVendor, "chassis_vendor", strings.chassis_vendor},
  };
  for (const auto& f : fields) reads.push_back({f.what, origin + "." + f.field, f.value});
}

// Every value of the evidence the rules may look at, in a fixed order;
// empty values are left out. A file that only has to exist reads "exists".
std::vector<ReadValue> ReadValues(const VirtualizationEvidence& e, const SmbiosVirtualizationFacts& smbios) {
  const std::string exists = "exists";
  std::vector<ReadValue> reads;
  // Flags are added only when set, with a value that is not empty, so that the final clean-up
  // keeps them.
  if (e.cpuid.hypervisor_bit) reads.push_back({Reading::kHypervisorBit, "cpuid.hypervisor_bit", "1"});
  reads.push_back({Reading::kHypervisorVendor, "cpuid.hypervisor_vendor", e.cpuid.vendor});
  reads.push_back({Reading::kSecondHypervisorVendor, "cpuid.second_hypervisor_vendor", e.cpuid.second_vendor});
  if (e.cpuid.hyperv_root_partition) {
    reads.push_back({Reading::kHyperVRootPartition, "cpuid.hyperv_create_partitions", "1"});
  }
  // The system's own strings come before those of the table, so they win when clues from both have
  // the same rank.
  AddFirmwareStrings(reads, "firmware", e.firmware);
  AddFirmwareStrings(reads, "smbios", smbios.strings);
  // A clear bit and a missing byte are treated alike: neither adds a reading, and neither speaks
  // against a virtual machine.
  if (smbios.virtual_machine_bit.value_or(false)) {
    reads.push_back({Reading::kVirtualMachineBit, "smbios.bios_characteristics.virtual_machine", "1"});
  }
  for (const std::string& version : e.system_bios_versions) {
    reads.push_back({Reading::kSystemBiosVersion, "registry.SystemBiosVersion", version});
  }
  reads.push_back({Reading::kSysHypervisorType, "/sys/hypervisor/type", e.sys_hypervisor_type});
  if (e.proc_xen) reads.push_back({Reading::kProcXen, "/proc/xen", exists});
  // If this text is empty it is dropped below and the guest clue of /proc/xen stands. If it
  // contains "control_d" it becomes a host clue, which removes that guest clue.
  reads.push_back({Reading::kXenCapabilities, "/proc/xen/capabilities", e.xen_capabilities});
  for (const std::string& entry : e.device_tree_hypervisor) {
    reads.push_back({Reading::kDeviceTreeHypervisor, "device-tree.hypervisor.compatible", entry});
  }
  if (e.dockerenv) reads.push_back({Reading::kDockerEnv, "/.dockerenv", exists});
  if (e.containerenv) reads.push_back({Reading::kContainerEnv, "/run/.containerenv", exists});
  // A missing value and an empty one both become an empty string here, and are dropped below.
  reads.push_back({Reading::kSystemdContainer, "/run/systemd/container", e.systemd_container.value_or("")});
  reads.push_back(
      {Reading::kInitContainerVariable, "/proc/1/environ.container", e.init_container_variable.value_or("")});
  // One reading for each line, so that each can yield its own clue and be quoted alone. For "a\nb"
  // the first pass takes "a" and moves start to 2; the second finds no newline, takes "b" up to
  // the size 3 and sets start to 4, which ends the loop. Blank lines give empty values.
  for (size_t start = 0; start < e.init_cgroup.size();) {
    size_t end = e.init_cgroup.find('\n', start);
    if (end == std::string::npos) end = e.init_cgroup.size();
    reads.push_back({Reading::kInitCgroup, "/proc/1/cgroup", e.init_cgroup.substr(start, end - start)});
    start = end + 1;
  }
  for (const MountHint& mount : e.mounts) {
    reads.push_back({Reading::kMountRoot, "mountinfo " + mount.mount_point + " root", mount.root});
    reads.push_back({Reading::kMountType, "mountinfo " + mount.mount_point + " type", mount.fs_type});
  }
  // OpenVZ's host has /proc/bc as well; only a container lacks it.
  if (e.proc_vz && !e.proc_bc) reads.push_back({Reading::kOpenVz, "/proc/vz without /proc/bc", exists});
  reads.push_back({Reading::kKernelRelease, "/proc/sys/kernel/osrelease", e.kernel_release});
  reads.push_back({Reading::kWslDistroName, "WSL_DISTRO_NAME", e.wsl_distro_name});
  // The kAny rows rely on this step. Without it a missing /run/systemd/container would stay in the
  // list as an empty value, match its row and put a container clue into the evidence.
  std::erase_if(reads, [](const ReadValue& r) { return r.value.empty(); });
  return reads;
}

bool HasReading(const std::vector<ReadValue>& reads, Reading what, std::string_view text) {
  return std::any_of(reads.begin(), reads.end(),
                     [&](const ReadValue& r) { return r.what == what && SameIgnoringCase(r.value, text); });
}

// A clue with what is needed to weigh it; rank and family are left behind when the clue moves into
// the verdict.
struct Found {
  VirtualizationClue clue;
  int rank;
  Family family;
};

// The clue of one reading under the first rule that takes it.
std::optional<Found> ClueOf(const ReadValue& read, const std::vector<ReadValue>& reads) {
  // The signatures have a table of their own and never reach the rules. An unknown signature gives
  // no clue, but the hypervisor bit can still mark the machine as virtual.
  if (read.what == Reading::kHypervisorVendor || read.what == Reading::kSecondHypervisorVendor) {
    const std::string_view name = HypervisorOfSignature(read.value);
    if (name.empty()) return std::nullopt;
    // The second leaf ranks higher: with "Microsoft Hv" in the first (rank 2) and "KVMKVMKVM" in
    // the second (rank 3), the hypervisor is "kvm".
    const int rank = read.what == Reading::kHypervisorVendor ? kKernel : kSpecific;
    return Found{{read.source, read.value, kVm, std::string(name)}, rank, Family::kProcessor};
  }
  for (const Rule& rule : kRules) {
    if (rule.what != read.what || !Matches(rule.match, read.value, rule.text)) continue;
    // When the second reading is missing the search goes on, so a later row may still take the
    // value.
    if (rule.also_what != Reading::kNone && !HasReading(reads, rule.also_what, rule.also_text)) continue;
    std::string name(rule.name);
    // A manager that says it outright names the container with its own word.
    if (rule.kind == kBox && name.empty()) {
      // std::transform writes into existing characters, so the name needs its full length first. A
      // value "LXC" gives the name "lxc", while the clue's value keeps the spelling that was read.
      name.resize(read.value.size());
      std::transform(read.value.begin(), read.value.end(), name.begin(), LowerAscii);
    }
    return Found{{read.source, read.value, rule.kind, std::move(name)}, rule.rank, rule.family};
  }
  return std::nullopt;
}

// The name of the strongest clue of a kind that names one; the first of equal rank.
std::string StrongestName(const std::vector<Found>& found, ClueKind kind) {
  const Found* best = nullptr;
  for (const Found& f : found) {
    // Clues without a name, such as the hypervisor bit, do not compete. If no clue of the kind has
    // a name, the result is empty.
    if (f.clue.kind != kind || f.clue.name.empty()) continue;
    // For "KVMKVMKVM" in the first leaf (rank 2) and the vendor "Amazon EC2" (rank 4), the later
    // clue replaces the earlier one and the result is "amazon".
    if (best == nullptr || f.rank > best->rank) best = &f;
  }
  return best != nullptr ? best->clue.name : std::string();
}

}  // namespace

// Judges all readings first and weighs them afterwards, because a host clue may come later in the
// list than the guest clues it sets aside.
VirtualizationVerdict ClassifyVirtualization(const VirtualizationEvidence& evidence,
                                             const SmbiosVirtualizationFacts& smbios) {
  const std::vector<ReadValue> reads = ReadValues(evidence, smbios);
  std::vector<Found> found;
  for (const ReadValue& read : reads) {
    if (auto clue = ClueOf(read, reads)) found.push_back(std::move(*clue));
  }
  // A host clue sets aside the guest clues of its family.
  const auto host_of = [&](Family family) {
    return std::any_of(found.begin(), found.end(),
                       [&](const Found& f) { return f.clue.kind == kHostClue && f.family == family; });
  };
  std::erase_if(found, [&](const Found& f) { return f.clue.kind == kVm && host_of(f.family); });

  // Host clues are still in the list and will appear in the evidence. On a Hyper-V root partition
  // the hypervisor bit and the signature clues are gone by now, while a firmware clue such as
  // "Amazon EC2" remains and still makes the machine a guest.
  VirtualizationVerdict verdict;
  // One remaining guest clue is enough, named or not: the hypervisor bit alone gives true with an
  // empty hypervisor name.
  verdict.is_virtual_machine =
      std::any_of(found.begin(), found.end(), [](const Found& f) { return f.clue.kind == kVm; });
  verdict.hypervisor = StrongestName(found, kVm);
  // Worked out independently of the hypervisor, so a container inside a virtual machine fills both
  // fields.
  verdict.container = StrongestName(found, kBox);
  // Moving the clues empties `found`, so this has to follow the searches above.
  for (Found& f : found) verdict.evidence.push_back(std::move(f.clue));
  return verdict;
}

}  // namespace korvane
