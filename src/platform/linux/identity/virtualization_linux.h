#pragma once
// The evidence of a hypervisor or a container as Linux shows it: the
// processor's hypervisor leaves, the kernel's hypervisor files, the firmware
// strings of /sys/class/dmi/id, and the marks container managers leave.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/virtualization.h"
#include "platform/x86/cpuid.h"

namespace korvane {

class LinuxVirtualizationSource : public VirtualizationSource {
 public:
  // Every path is read below `root` ("" for the running system); `cpuid`
  // stands in for the processor in tests.
  explicit LinuxVirtualizationSource(std::string root = "",
                                     std::function<CpuidHypervisorEvidence()> cpuid = ReadCpuidHypervisor);
  VirtualizationEvidence Evidence() const override;

 private:
  std::string root_;
  std::function<CpuidHypervisorEvidence()> cpuid_;
};

// The value of `container=` in a NUL-separated environment block
// (/proc/PID/environ); empty when the block does not set it.
std::string ContainerVariableOf(std::string_view environ_block);

// The mounts of a mountinfo text that tell where the file system came from:
// those of /, /etc/hostname, /etc/resolv.conf and /etc/hosts, and every
// lxcfs mount, in the table's order.
std::vector<MountHint> ContainerMountHints(std::string_view mountinfo);

// The NUL-separated entries of a device-tree string list ("xen,xen\0xen,xen-4.17\0").
std::vector<std::string> DeviceTreeStrings(std::string_view property);

}  // namespace korvane
