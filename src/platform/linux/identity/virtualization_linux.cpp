/*
 * Collects raw signs of a hypervisor or container into one VirtualizationEvidence and draws no
 * conclusion from them. Evidence() goes through the processor, firmware, hypervisor files and
 * container marks in turn, handing the texts that need parsing to the three free functions. Those
 * work on text alone and can be called without the class. Nothing is cached, so each call reads
 * everything again.
 */
#include "platform/linux/identity/virtualization_linux.h"

#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include "platform/linux/storage/mount_table_linux.h"
#include "platform/linux/support/text_file_linux.h"
#include "platform/linux/support/text_split_linux.h"

namespace korvane {
namespace {

// The mounts a container manager fills from outside: the root and the files
// it writes for each container.
constexpr std::string_view kTellingMountPoints[] = {"/", "/etc/hostname", "/etc/resolv.conf", "/etc/hosts"};
// Matched on type alone, wherever it is mounted, since lxcfs is laid over individual files such as
// those in /proc.
constexpr std::string_view kLxcfsType = "fuse.lxcfs";

// The firmware strings of /sys/class/dmi/id, by file name.
constexpr struct {
  // Pairs a file name with the member that receives its first line, so another firmware string
  // needs only another row here and a field in the struct.
  const char* file;
  std::string FirmwareIdentityStrings::*field;
} kDmiFiles[] = {
    {"sys_vendor", &FirmwareIdentityStrings::sys_vendor},
    {"product_name", &FirmwareIdentityStrings::product_name},
    {"product_version", &FirmwareIdentityStrings::product_version},
    {"bios_vendor", &FirmwareIdentityStrings::bios_vendor},
    {"bios_version", &FirmwareIdentityStrings::bios_version},
    {"board_vendor", &FirmwareIdentityStrings::board_vendor},
    {"chassis_vendor", &FirmwareIdentityStrings::chassis_vendor},
};

// lstat does not follow a final symbolic link, so a dangling link still counts as present. A
// failure for another reason, such as a directory that may not be searched, reads as absent.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

LinuxVirtualizationSource::LinuxVirtualizationSource(std::string root, std::function<CpuidHypervisorEvidence()> cpuid)
    : root_(std::move(root)), cpuid_(std::move(cpuid)) {}

VirtualizationEvidence LinuxVirtualizationSource::Evidence() const {
  VirtualizationEvidence e;
  // The function must not be empty: calling an empty std::function throws std::bad_function_call.
  e.cpuid = cpuid_();
  for (const auto& dmi : kDmiFiles) e.firmware.*dmi.field = ReadFirstLine(root_ + "/sys/class/dmi/id/" + dmi.file);

  e.sys_hypervisor_type = ReadFirstLine(root_ + "/sys/hypervisor/type");
  e.proc_xen = Exists(root_ + "/proc/xen");
  e.xen_capabilities = ReadFirstLine(root_ + "/proc/xen/capabilities");
  // The field keeps its default when the file cannot be read; the same holds for the environment
  // and mount table below.
  if (const auto compatible = ReadWholeFile(root_ + "/proc/device-tree/hypervisor/compatible")) {
    e.device_tree_hypervisor = DeviceTreeStrings(*compatible);
  }

  e.dockerenv = Exists(root_ + "/.dockerenv");
  e.containerenv = Exists(root_ + "/run/.containerenv");
  e.systemd_container = ReadFileFirstLine(root_ + "/run/systemd/container");
  if (const auto environ_block = ReadWholeFile(root_ + "/proc/1/environ")) {
    e.init_container_variable = ContainerVariableOf(*environ_block);
  }
  e.init_cgroup = ReadWholeFile(root_ + "/proc/1/cgroup").value_or(std::string());
  if (const auto mountinfo = ReadWholeFile(root_ + "/proc/self/mountinfo")) e.mounts = ContainerMountHints(*mountinfo);
  e.proc_vz = Exists(root_ + "/proc/vz");
  e.proc_bc = Exists(root_ + "/proc/bc");
  e.kernel_release = ReadFirstLine(root_ + "/proc/sys/kernel/osrelease");
  // This comes from the calling process's own environment, so root_ has no effect on it, unlike
  // the file reads above.
  if (const char* distro = std::getenv("WSL_DISTRO_NAME")) e.wsl_distro_name = distro;
  return e;
}

std::string ContainerVariableOf(std::string_view environ_block) {
  constexpr std::string_view kName = "container=";
  for (const std::string_view entry : SplitText(environ_block, '\0')) {
    // The name is compared at the start of an entry, with its equals sign: "container=lxc" gives
    // "lxc", while "mycontainer=lxc" is passed over. The first match wins.
    if (entry.substr(0, kName.size()) == kName) return std::string(entry.substr(kName.size()));
  }
  return {};
}

std::vector<MountHint> ContainerMountHints(std::string_view mountinfo) {
  std::vector<MountHint> hints;
  // A non-const reference lets the strings be moved out of the parsed table below; the checks on
  // fs_type and mount_point must come before that move.
  for (MountEntry& mount : ParseMountInfo(mountinfo)) {
    bool telling = mount.fs_type == kLxcfsType;
    for (const std::string_view point : kTellingMountPoints) telling = telling || mount.mount_point == point;
    if (!telling) continue;
    hints.push_back(
        {std::move(mount.mount_point), std::move(mount.fs_type), std::move(mount.root), std::move(mount.source)});
  }
  return hints;
}

std::vector<std::string> DeviceTreeStrings(std::string_view property) {
  std::vector<std::string> strings;
  for (const std::string_view piece : SplitText(property, '\0')) {
    // An empty piece, as a terminating NUL can leave after the last string, is not an entry.
    if (!piece.empty()) strings.emplace_back(piece);
  }
  return strings;
}

}  // namespace korvane
