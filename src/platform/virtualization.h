#pragma once
// What the system shows of a hypervisor under it or a container around this
// process: the evidence as read, not a verdict. The report core weighs it
// (report/inventory/virtualization_classifier.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// The processor's own word on a hypervisor (x86 only; empty elsewhere).
struct CpuidHypervisorEvidence {
  bool hypervisor_bit = false;  // leaf 1 ECX bit 31
  // The signature of leaf 40000000h (EBX, ECX, EDX, trailing NULs dropped),
  // "KVMKVMKVM", "Microsoft Hv", ...; read only when the bit is set.
  std::string vendor;
  // The signature of leaf 40000100h, where a hypervisor that presents
  // another's interface first names itself ("KVMKVMKVM" behind "Microsoft Hv");
  // empty when that leaf holds no printable signature.
  std::string second_vendor;
  // Leaf 40000003h EBX bit 0 under "Microsoft Hv": the partition may create
  // partitions, so it is the host (root partition), not a guest.
  bool hyperv_root_partition = false;
};

// The firmware's identification strings as the system hands them to anyone
// (Linux: /sys/class/dmi/id; Windows: the registry's copy). Empty when absent.
struct FirmwareIdentityStrings {
  std::string sys_vendor;
  std::string product_name;
  std::string product_version;
  std::string bios_vendor;
  std::string bios_version;
  std::string board_vendor;
  std::string chassis_vendor;
};

// One mount that tells where the file system came from.
struct MountHint {
  std::string mount_point;  // "/", "/etc/hostname", "/proc/cpuinfo"
  std::string fs_type;      // "overlay", "fuse.lxcfs"
  std::string root;         // the root of the mount within its file system
  std::string source;       // the mount source
};

struct VirtualizationEvidence {
  CpuidHypervisorEvidence cpuid;
  FirmwareIdentityStrings firmware;
  // Windows: HKLM\HARDWARE\DESCRIPTION\System SystemBiosVersion, one entry
  // per line ("VBOX   - 1"); empty elsewhere.
  std::vector<std::string> system_bios_versions;

  // Linux, the kernel's view: /sys/hypervisor/type ("xen"), whether /proc/xen
  // exists and /proc/xen/capabilities ("control_d" in the host domain), the
  // device tree's /hypervisor/compatible entries ("xen,xen") on ARM.
  std::string sys_hypervisor_type;
  bool proc_xen = false;
  std::string xen_capabilities;
  std::vector<std::string> device_tree_hypervisor;

  // Container markers (Linux).
  bool dockerenv = false;     // /.dockerenv exists
  bool containerenv = false;  // /run/.containerenv exists
  // /run/systemd/container, first line; nullopt when the file is absent.
  std::optional<std::string> systemd_container;
  // `container=` in /proc/1/environ: nullopt when that file cannot be read
  // (it is the init process's, readable only by its owner), empty when
  // readable and not set.
  std::optional<std::string> init_container_variable;
  std::string init_cgroup;  // /proc/1/cgroup as read; empty when unreadable
  // Of /proc/self/mountinfo: the mounts of /, /etc/hostname,
  // /etc/resolv.conf and /etc/hosts, and every lxcfs mount.
  std::vector<MountHint> mounts;
  bool proc_vz = false;  // /proc/vz exists (OpenVZ; its host also has /proc/bc)
  bool proc_bc = false;
  std::string kernel_release;   // /proc/sys/kernel/osrelease ("...-microsoft-standard-WSL2")
  std::string wsl_distro_name;  // WSL_DISTRO_NAME of this process
};

class VirtualizationSource {
 public:
  virtual ~VirtualizationSource() = default;
  // Reads every piece of evidence the system offers; a piece it cannot read
  // stays in its empty form.
  virtual VirtualizationEvidence Evidence() const = 0;
};

}  // namespace korvane
