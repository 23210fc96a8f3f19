#pragma once
// Whether the machine is virtual, under which hypervisor, and whether this
// process runs in a container: a verdict weighed from the evidence the
// platform reads (platform/virtualization.h) and what the SMBIOS table says.
// Pure: no system call, the same answer for the same evidence.

#include <optional>
#include <string>
#include <vector>

#include "platform/virtualization.h"

namespace korvane {

// What the SMBIOS table adds: the BIOS characteristic "virtual machine"
// (extension byte 2, bit 4) and the strings of the BIOS, system, base board
// and enclosure structures.
struct SmbiosVirtualizationFacts {
  std::optional<bool> virtual_machine_bit;  // nullopt: the table has no such byte
  FirmwareIdentityStrings strings;
};

enum class ClueKind {
  kVirtualMachine,  // the machine runs under a hypervisor
  kHost,            // the hypervisor seen is this machine's own (root partition, Xen's host domain)
  kContainer,       // this process runs in a container
};

// One piece of evidence that decided the verdict.
struct VirtualizationClue {
  std::string source;  // where it was read: "cpuid.hypervisor_vendor", "firmware.sys_vendor", "/.dockerenv"
  std::string value;   // what was read there: "KVMKVMKVM"; "exists" for a file that only has to exist
  ClueKind kind = ClueKind::kVirtualMachine;
  std::string name;  // the hypervisor or container it names ("kvm", "docker"); empty when it names none
};

struct VirtualizationVerdict {
  bool is_virtual_machine = false;
  // "kvm", "qemu", "vmware", "hyper-v", "xen", "virtualbox", "parallels",
  // "bhyve", "amazon", "google", ...; empty when the machine is not virtual or
  // its hypervisor does not name itself.
  std::string hypervisor;
  // "docker", "podman", "lxc", "systemd-nspawn", "wsl", "openvz", ...; empty
  // outside a container.
  std::string container;
  // The clues that decided, in the order of the evidence.
  std::vector<VirtualizationClue> evidence;
};

VirtualizationVerdict ClassifyVirtualization(const VirtualizationEvidence& evidence,
                                             const SmbiosVirtualizationFacts& smbios = {});

}  // namespace korvane
