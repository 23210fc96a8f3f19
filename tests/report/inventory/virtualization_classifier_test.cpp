// The verdict on virtual machines and containers, from evidence as real
// machines show it.

#include "report/inventory/virtualization_classifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

using Setup = std::function<void(VirtualizationEvidence&, SmbiosVirtualizationFacts&)>;

// The setup changes evidence that starts out empty, so each entry states only what its machine
// shows. An empty hypervisor next to a true is_virtual_machine means that the machine is virtual
// but its hypervisor is not known by name.
struct Case {
  const char* machine;
  Setup setup;
  bool is_virtual_machine;
  const char* hypervisor;
  const char* container;
};

// Processor, firmware and table all point to a virtual machine, but they disagree on the name: the
// signature says KVM, the vendor string QEMU. The expected verdict is kvm.
void KvmGuest(VirtualizationEvidence& e, SmbiosVirtualizationFacts& s) {
  e.cpuid.hypervisor_bit = true;
  e.cpuid.vendor = "KVMKVMKVM";
  e.firmware.sys_vendor = "QEMU";
  e.firmware.product_name = "Standard PC (i440FX + PIIX, 1996)";
  e.firmware.bios_vendor = "SeaBIOS";
  s.virtual_machine_bit = true;
}

// Only the marker file and the hostname mount, whose root lies in Docker's own directory, count as
// clues. The cgroup "0::/" and the overlay root name no container manager, as the evidence test
// below confirms by listing neither.
void DockerMarks(VirtualizationEvidence& e) {
  e.dockerenv = true;
  e.init_cgroup = "0::/\n";
  e.mounts = {{"/", "overlay", "/", "overlay"},
              {"/etc/hostname", "ext4", "/var/lib/docker/containers/4f1c/hostname", "/dev/vda1"}};
}

const Case kCases[] = {
    {"bare metal: nothing to read", [](auto&, auto&) {}, false, "", ""},
    {"bare metal laptop",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts& s) {
       e.firmware = {"LENOVO", "2347A49", "ThinkPad T430", "LENOVO", "G1ET93WW (2.53 )", "LENOVO", "LENOVO"};
       s.strings = e.firmware;
       // The bit was read and is clear, which differs from leaving it unset when a table has no
       // such byte.
       s.virtual_machine_bit = false;
       e.init_container_variable = "";
       // init.scope is systemd's own cgroup, found on an ordinary host, so it must not pass for a
       // container.
       e.init_cgroup = "0::/init.scope\n";
       e.kernel_release = "6.1.0-18-amd64";
     },
     false, "", ""},
    {"KVM guest", [](auto& e, auto& s) { KvmGuest(e, s); }, true, "kvm", ""},
    {"QEMU without KVM",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       // The signature of QEMU's own emulator, which runs without KVM; the verdict is therefore
       // qemu, although the vendor string is the same as in the KVM guest.
       e.cpuid.vendor = "TCGTCGTCGTCG";
       e.firmware.sys_vendor = "QEMU";
     },
     true, "qemu", ""},
    {"QEMU known only by its firmware strings",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) { e.firmware.sys_vendor = "QEMU"; }, true, "qemu", ""},
    {"VMware guest",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "VMwareVMware";
       e.firmware.sys_vendor = "VMware, Inc.";
       e.firmware.product_name = "VMware Virtual Platform";
     },
     true, "vmware", ""},
    {"Hyper-V guest",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "Microsoft Hv";
       e.firmware.sys_vendor = "Microsoft Corporation";
       // The vendor string is shared with real hardware, as the laptop entry below shows, so the
       // product name has to tell the two apart.
       e.firmware.product_name = "Virtual Machine";
     },
     true, "hyper-v", ""},
    {"Windows host with Hyper-V on (root partition)",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "Microsoft Hv";
       // A Windows host with Hyper-V on runs above the hypervisor itself and shows the same bit
       // and signature as a guest. This flag alone turns the verdict to "not virtual".
       e.cpuid.hyperv_root_partition = true;
       e.firmware.sys_vendor = "Dell Inc.";
       e.firmware.product_name = "Precision Tower 3620";
     },
     false, "", ""},
    {"Microsoft hardware that is no virtual machine",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.firmware.sys_vendor = "Microsoft Corporation";
       e.firmware.product_name = "Surface Laptop 3";
     },
     false, "", ""},
    {"Windows guest of KVM with Hyper-V interfaces",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "Microsoft Hv";
       // KVM can put the Hyper-V signature first so that Windows uses those interfaces, and its
       // own signature second. The second one must win, or this guest would be taken for Hyper-V.
       e.cpuid.second_vendor = "KVMKVMKVM";
       e.firmware.sys_vendor = "QEMU";
     },
     true, "kvm", ""},
    {"Xen HVM guest",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "XenVMMXenVMM";
       e.sys_hypervisor_type = "xen";
     },
     true, "xen", ""},
    {"Xen PV guest",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.sys_hypervisor_type = "xen";
       // No CPUID clue is set here: the hypervisor type and the /proc mark have to be enough for a
       // paravirtualised guest.
       e.proc_xen = true;
     },
     true, "xen", ""},
    {"Xen host domain",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.sys_hypervisor_type = "xen";
       e.proc_xen = true;
       // The first two clues equal those of the PV guest above; "control_d" marks the domain that
       // controls the others, and it overrules them.
       e.xen_capabilities = "control_d";
     },
     false, "", ""},
    {"Xen guest on ARM",
     [](auto& e, auto&) {
       // CPUID belongs to x86, so on ARM the device tree is the only source here that names the
       // hypervisor.
       e.device_tree_hypervisor = {"xen,xen-4.17", "xen,xen"};
     },
     true, "xen", ""},
    {"Amazon EC2 Nitro (KVM underneath)",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "KVMKVMKVM";
       // A cloud's firmware strings outrank the signature of the hypervisor underneath, whereas
       // "QEMU" does not outrank KVM. The order of precedence thus depends on which name the
       // firmware gives.
       e.firmware.sys_vendor = "Amazon EC2";
       e.firmware.bios_vendor = "Amazon EC2";
     },
     true, "amazon", ""},
    {"Amazon EC2 on Xen",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "XenVMMXenVMM";
       e.firmware.sys_vendor = "Xen";
       // The vendor string says only Xen, so the BIOS version is the one place that tells this
       // cloud from any other Xen guest.
       e.firmware.bios_version = "4.11.amazon";
     },
     true, "amazon", ""},
    {"Google Compute Engine",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "KVMKVMKVM";
       e.firmware.sys_vendor = "Google";
       e.firmware.product_name = "Google Compute Engine";
     },
     true, "google", ""},
    {"VirtualBox with its KVM interface",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       // VirtualBox can present the KVM signature to its guests; the product name must win over
       // it.
       e.cpuid.vendor = "KVMKVMKVM";
       e.firmware.sys_vendor = "innotek GmbH";
       e.firmware.product_name = "VirtualBox";
     },
     true, "virtualbox", ""},
    {"Parallels (signature padded with blanks)",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       // A CPUID signature fills twelve bytes, so this ten-letter name ends in two blanks that the
       // match has to disregard.
       e.cpuid.vendor = "prl hyperv  ";
     },
     true, "parallels", ""},
    {"bhyve microVM without firmware tables, built from a Docker image",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "bhyve bhyve ";
       // Both verdicts are reached independently: the marker file gives the container although the
       // machine is virtual too.
       e.dockerenv = true;
     },
     true, "bhyve", "docker"},
    {"a hypervisor that names itself in no known way",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       // The hypervisor bit alone proves a virtual machine. The unknown signature is not handed on
       // as a name, so hypervisor stays empty.
       e.cpuid.vendor = "NewVisor";
     },
     true, "", ""},
    {"only the table's virtual-machine bit", [](auto&, SmbiosVirtualizationFacts& s) { s.virtual_machine_bit = true; },
     true, "", ""},
    {"the table's strings name the hypervisor",
     [](VirtualizationEvidence&, SmbiosVirtualizationFacts& s) {
       // The same strings as in the VMware guest, but from the SMBIOS table and with the firmware
       // evidence left empty: each source must be enough without the other.
       s.strings.sys_vendor = "VMware, Inc.";
       s.strings.product_name = "VMware Virtual Platform";
     },
     true, "vmware", ""},
    {"Windows' BIOS version list of a VirtualBox guest",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) { e.system_bios_versions = {"VBOX   - 1"}; }, true,
     "virtualbox", ""},
    {"Docker on a KVM guest",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts& s) {
       KvmGuest(e, s);
       DockerMarks(e);
     },
     true, "kvm", "docker"},
    {"Docker known by its mounts alone",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       DockerMarks(e);
       // Has to follow DockerMarks, which sets the flag. The cgroup names nothing, so the hostname
       // mount decides.
       e.dockerenv = false;
     },
     false, "", "docker"},
    {"Docker with the systemd cgroup driver, version 1 cgroups",
     [](auto& e, auto&) { e.init_cgroup = "12:pids:/system.slice/docker-4f1c2b.scope\n0::/\n"; }, false, "", "docker"},
    {"Podman",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.containerenv = true;
       e.init_container_variable = "podman";
       e.mounts = {{"/etc/hostname", "tmpfs", "/containers/overlay-containers/9d2e/userdata/hostname", "tmpfs"}};
     },
     false, "", "podman"},
    {"LXC with lxcfs",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.init_container_variable = "lxc";
       e.mounts = {{"/proc/cpuinfo", "fuse.lxcfs", "/proc/cpuinfo", "lxcfs"}};
     },
     false, "", "lxc"},
    {"LXC seen by an unprivileged process (no environment of init)",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       // The file system type fuse.lxcfs over a /proc file is enough when init's environment
       // cannot be read.
       e.mounts = {{"/proc/uptime", "fuse.lxcfs", "/proc/uptime", "lxcfs"}};
     },
     false, "", "lxc"},
    {"systemd-nspawn", [](auto& e, auto&) { e.systemd_container = "systemd-nspawn"; }, false, "", "systemd-nspawn"},
    {"the manager's own word outranks the files it leaves",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.dockerenv = true;
       // Written with a capital to show that the verdict is in lower case; it also wins over the
       // Docker marker file set above.
       e.systemd_container = "Podman";
     },
     false, "", "podman"},
    {"Kubernetes pod",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.init_cgroup = "0::/kubepods/besteffort/pod1a2b/3c4d\n";
       e.mounts = {{"/etc/hosts", "ext4", "/var/lib/kubelet/pods/1a2b/etc-hosts", "/dev/sda1"}};
     },
     false, "", "kubernetes"},
    {"WSL 2",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.cpuid.hypervisor_bit = true;
       e.cpuid.vendor = "Microsoft Hv";
       // The kernel release makes the container verdict wsl, while the hypervisor signature still
       // makes the machine virtual. The WSL 1 entry has such a kernel release without the
       // hypervisor and is no virtual machine.
       e.kernel_release = "5.15.153.1-microsoft-standard-WSL2";
       e.wsl_distro_name = "Ubuntu";
     },
     true, "hyper-v", "wsl"},
    {"WSL 1", [](auto& e, auto&) { e.kernel_release = "4.4.0-19041-Microsoft"; }, false, "", "wsl"},
    {"OpenVZ container", [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) { e.proc_vz = true; }, false, "",
     "openvz"},
    {"OpenVZ host",
     [](VirtualizationEvidence& e, SmbiosVirtualizationFacts&) {
       e.proc_vz = true;
       // Tells the host from a container, which shows proc_vz alone. Unlike the Hyper-V root
       // partition and the Xen host domain, this host leaves no clue: the check on empty evidence
       // below makes no exception for it.
       e.proc_bc = true;
     },
     false, "", ""},
};

TEST(VirtualizationClassifierTest, MachinesAndContainersAsTheyShowThemselves) {
  for (const Case& c : kCases) {
    VirtualizationEvidence evidence;
    SmbiosVirtualizationFacts smbios;
    c.setup(evidence, smbios);
    const VirtualizationVerdict verdict = ClassifyVirtualization(evidence, smbios);
    // EXPECT with the machine's name lets the loop go on, so one run reports each entry that
    // fails.
    EXPECT_EQ(verdict.is_virtual_machine, c.is_virtual_machine) << c.machine;
    EXPECT_EQ(verdict.hypervisor, c.hypervisor) << c.machine;
    EXPECT_EQ(verdict.container, c.container) << c.machine;
    // Whatever is decided is backed by evidence, and nothing without it.
    EXPECT_EQ(verdict.evidence.empty(), !c.is_virtual_machine && std::string(c.container).empty() &&
                                            !evidence.cpuid.hyperv_root_partition && evidence.xen_capabilities.empty())
        << c.machine;
  }
}

// Keeps the order of the clues, which the test below compares. A mount clue has the mount point in
// its source and the path in its value, giving "mountinfo /etc/hostname root=" and then the path.
std::vector<std::string> Sources(const VirtualizationVerdict& verdict) {
  std::vector<std::string> sources;
  for (const VirtualizationClue& clue : verdict.evidence) sources.push_back(clue.source + "=" + clue.value);
  return sources;
}

TEST(VirtualizationClassifierTest, EvidenceNamesWhereEachClueWasReadAndWhatItSays) {
  VirtualizationEvidence evidence;
  SmbiosVirtualizationFacts smbios;
  KvmGuest(evidence, smbios);
  DockerMarks(evidence);
  const VirtualizationVerdict verdict = ClassifyVirtualization(evidence, smbios);
  // Clues come from the processor, the firmware, the table and then the container marks. Clues
  // that lose stay in the list: QEMU is still there although the verdict is kvm.
  EXPECT_EQ(Sources(verdict), (std::vector<std::string>{
                                  "cpuid.hypervisor_bit=1",
                                  "cpuid.hypervisor_vendor=KVMKVMKVM",
                                  "firmware.sys_vendor=QEMU",
                                  "smbios.bios_characteristics.virtual_machine=1",
                                  "/.dockerenv=exists",
                                  "mountinfo /etc/hostname root=/var/lib/docker/containers/4f1c/hostname",
                              }));
  // Guards the indexing below, which relies on the positions in the list above.
  ASSERT_EQ(verdict.evidence.size(), 6u);
  EXPECT_EQ(verdict.evidence[1].name, "kvm");
  EXPECT_EQ(verdict.evidence[2].name, "qemu");  // outranked by the processor's word
  EXPECT_EQ(verdict.evidence[0].kind, ClueKind::kVirtualMachine);
  EXPECT_EQ(verdict.evidence[4].kind, ClueKind::kContainer);

  // The root partition's own hypervisor is set aside, and the host clue says why.
  evidence = {};
  // The values are positional: hypervisor bit, signature, no second signature, root partition. The
  // one clue expected below shows that the bit and the signature leave none of their own.
  evidence.cpuid = {true, "Microsoft Hv", "", true};
  const VirtualizationVerdict host = ClassifyVirtualization(evidence);
  ASSERT_EQ(host.evidence.size(), 1u);
  EXPECT_EQ(host.evidence[0].kind, ClueKind::kHost);
  EXPECT_EQ(host.evidence[0].source, "cpuid.hyperv_create_partitions");
}

// The tables of real machines in the test data: the two virtual ones are
// known as such by their strings (their BIOS predates the characteristic
// "virtual machine"), every other one is hardware.
SmbiosVirtualizationFacts FactsOfTable(const TSmbiosReader& reader) {
  SmbiosVirtualizationFacts facts;
  const TBiosInformation& bios = reader.BiosInfo();
  facts.strings.bios_vendor = bios.VendorStr();
  facts.strings.bios_version = bios.VersionStr();
  // BIOS Characteristics Extension byte 2 (13h, from version 2.4), bit 4.
  constexpr size_t kExtensionByte2 = 0x13;
  // A structure too short for the byte leaves the bit unset instead of false. The mask 10h picks
  // bit 4, so a byte of 14h would set the fact and 04h would clear it.
  if (const auto byte = bios.FieldByte(kExtensionByte2)) facts.virtual_machine_bit = (*byte & 0x10) != 0;
  facts.strings.sys_vendor = reader.SysInfo().ManufacturerStr();
  facts.strings.product_name = reader.SysInfo().ProductNameStr();
  facts.strings.product_version = reader.SysInfo().VersionStr();
  // A table may have no base board at all, and the first element of an empty list must not be
  // read.
  if (!reader.BaseBoardInfo().empty()) facts.strings.board_vendor = reader.BaseBoardInfo()[0].ManufacturerStr();
  return facts;
}

TEST(VirtualizationClassifierTest, RealTablesOfVirtualAndPhysicalMachines) {
  const std::map<std::string, std::string> virtual_tables = {{"vm-vmware-2017-big", "vmware"},
                                                             {"vm-hyperv-broken", "hyper-v"}};
  const std::vector<std::string> names = testing::SmbiosFixtureNames();
  // Makes sure that there are fixtures beyond the virtual ones; with an empty list the loop would
  // check nothing and still pass.
  ASSERT_GT(names.size(), virtual_tables.size());
  for (const std::string& name : names) {
    const TSmbiosReader reader(testing::SmbiosFixturePath(name));
    const SmbiosVirtualizationFacts facts = FactsOfTable(reader);
    const auto known = virtual_tables.find(name);
    const bool is_virtual = known != virtual_tables.end();
    // dmidecode names the bit among the characteristics it lists.
    const std::string dmidecode =
        testing::ReadFile(std::string(KORVANE_FIXTURES_DIR) + "/smbios/" + name + ".dmidecode.txt");
    // An unset bit counts as clear, because dmidecode has no line for it in either case. This
    // checks how the bit is read, apart from the verdict.
    EXPECT_EQ(facts.virtual_machine_bit.value_or(false),
              dmidecode.find("System is a virtual machine") != std::string::npos)
        << name;
    // The other evidence is empty, so the verdict rests on the table alone.
    const VirtualizationVerdict verdict = ClassifyVirtualization({}, facts);
    EXPECT_EQ(verdict.is_virtual_machine, is_virtual) << name;
    // The condition also protects the lookup: known is the end iterator for a physical machine and
    // must not be dereferenced.
    EXPECT_EQ(verdict.hypervisor, is_virtual ? known->second : "") << name;
    EXPECT_EQ(verdict.container, "") << name;
  }
}

}  // namespace
}  // namespace korvane
