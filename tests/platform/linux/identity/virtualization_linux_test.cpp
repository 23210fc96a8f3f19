// The virtualisation evidence of Linux from a root folder the test fills, and
// of the running machine compared with systemd-detect-virt.

#include "platform/linux/identity/virtualization_linux.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "platform/linux/child_process.h"
#include "platform/linux/scoped_variable.h"
#include "report/inventory/virtualization_classifier.h"

namespace korvane {
namespace {

using namespace std::string_literals;

using testing::TempDir;

// The path starts with a slash and is appended as text. Joining with the path operator / would
// drop the root, because an absolute right side replaces the left one, and the test would write to
// the real /sys or /proc.
void Put(const TempDir& root, const std::string& path, const std::string& content) {
  const std::filesystem::path file = root.path() + path;
  std::filesystem::create_directories(file.parent_path());
  testing::WriteFile(file.string(), content);
}

// Takes the place of the CPUID query, so the result does not depend on the processor that runs the
// test.
CpuidHypervisorEvidence XenSignature() { return {true, "XenVMMXenVMM", "", false}; }

// A Xen guest on ARM running an LXC container, with every file the source
// reads filled in.
TEST(LinuxVirtualizationSourceTest, ReadsEveryPieceBelowTheRoot) {
  TempDir root;
  const std::map<std::string, std::string> dmi = {
      {"sys_vendor", "Xen\n"},       {"product_name", "HVM domU\n"},    {"product_version", "4.17\n"},
      {"bios_vendor", "Xen\n"},      {"bios_version", "4.17.amazon\n"}, {"board_vendor", "\n"},
      {"chassis_vendor", "Xen   \n"}};  // trailing blanks as firmware pads them
  for (const auto& [file, value] : dmi) Put(root, "/sys/class/dmi/id/" + file, value);
  Put(root, "/sys/hypervisor/type", "xen\n");
  // An empty file on purpose: its presence alone sets proc_xen, while the capabilities stay an
  // empty text.
  Put(root, "/proc/xen/capabilities", "");
  // The s suffix keeps the NULs inside the string; as a plain literal it would end after
  // "xen,xen-4.17". The device tree ends each entry of a list with a NUL, and so does the
  // environment block further down.
  Put(root, "/proc/device-tree/hypervisor/compatible", "xen,xen-4.17\0xen,xen\0"s);
  Put(root, "/.dockerenv", "");
  Put(root, "/run/systemd/container", "lxc\n");
  Put(root, "/proc/1/environ", "PATH=/usr/bin\0container=lxc\0TERM=linux\0"s);
  Put(root, "/proc/1/cgroup", "0::/lxc.payload.web/init.scope\n");
  // The fourth field is the root within the file system, the fifth the mount point, and type and
  // source follow the lone dash. The kernel writes a blank in a path as \040, so the root of the
  // last line has to come back as ".../my host".
  Put(root, "/proc/self/mountinfo",
      "20 1 0:31 / / rw - overlay overlay rw\n"
      "30 20 0:45 / /proc rw - proc proc rw\n"
      "31 30 0:46 /proc/cpuinfo /proc/cpuinfo rw - fuse.lxcfs lxcfs rw\n"
      "40 20 8:1 /var/lib/lxc/web/my\\040host /etc/hostname rw - ext4 /dev/sda1 rw\n");
  Put(root, "/proc/vz/version", "");
  Put(root, "/proc/sys/kernel/osrelease", "6.1.0-18-arm64\n");
  // Set in the test's own environment, since this clue comes from there and not from a file below
  // the root.
  testing::ScopedVariable wsl("WSL_DISTRO_NAME", "Debian");

  const VirtualizationEvidence e = LinuxVirtualizationSource(root.path(), XenSignature).Evidence();
  EXPECT_EQ(e.cpuid.vendor, "XenVMMXenVMM");
  EXPECT_EQ(e.firmware.sys_vendor, "Xen");
  EXPECT_EQ(e.firmware.product_name, "HVM domU");
  EXPECT_EQ(e.firmware.product_version, "4.17");
  EXPECT_EQ(e.firmware.bios_vendor, "Xen");
  EXPECT_EQ(e.firmware.bios_version, "4.17.amazon");
  EXPECT_EQ(e.firmware.board_vendor, "");
  EXPECT_EQ(e.firmware.chassis_vendor, "Xen");
  EXPECT_EQ(e.sys_hypervisor_type, "xen");
  EXPECT_TRUE(e.proc_xen);
  EXPECT_EQ(e.xen_capabilities, "");
  EXPECT_EQ(e.device_tree_hypervisor, (std::vector<std::string>{"xen,xen-4.17", "xen,xen"}));
  EXPECT_TRUE(e.dockerenv);
  EXPECT_FALSE(e.containerenv);
  EXPECT_EQ(e.systemd_container, "lxc");
  EXPECT_EQ(e.init_container_variable, "lxc");
  // The cgroup text is kept as it is, newline included, unlike the one-line files above, whose
  // line end is removed.
  EXPECT_EQ(e.init_cgroup, "0::/lxc.payload.web/init.scope\n");
  ASSERT_EQ(e.mounts.size(), 3u);  // /, the lxcfs mount and /etc/hostname; not /proc
  EXPECT_EQ(e.mounts[0].mount_point, "/");
  EXPECT_EQ(e.mounts[0].fs_type, "overlay");
  EXPECT_EQ(e.mounts[1].fs_type, "fuse.lxcfs");
  EXPECT_EQ(e.mounts[2].mount_point, "/etc/hostname");
  EXPECT_EQ(e.mounts[2].root, "/var/lib/lxc/web/my host");
  EXPECT_EQ(e.mounts[2].source, "/dev/sda1");
  EXPECT_TRUE(e.proc_vz);
  EXPECT_FALSE(e.proc_bc);
  EXPECT_EQ(e.kernel_release, "6.1.0-18-arm64");
  EXPECT_EQ(e.wsl_distro_name, "Debian");
}

// An empty root: nothing to read, and "absent" kept apart from "empty".
TEST(LinuxVirtualizationSourceTest, NothingToReadLeavesEveryPieceEmpty) {
  TempDir root;
  // nullptr removes the variable for this test; a run inside WSL would otherwise bring in a clue
  // of its own.
  testing::ScopedVariable wsl("WSL_DISTRO_NAME", nullptr);
  const VirtualizationEvidence e =
      LinuxVirtualizationSource(root.path(), [] { return CpuidHypervisorEvidence{}; }).Evidence();
  EXPECT_FALSE(e.cpuid.hypervisor_bit);
  EXPECT_EQ(e.firmware.sys_vendor, "");
  EXPECT_FALSE(e.proc_xen || e.dockerenv || e.containerenv || e.proc_vz || e.proc_bc);
  // No value means that the file was not there to read. An empty string is a different answer, as
  // the last check of this test shows.
  EXPECT_EQ(e.systemd_container, std::nullopt);
  EXPECT_EQ(e.init_container_variable, std::nullopt);
  EXPECT_TRUE(e.device_tree_hypervisor.empty() && e.mounts.empty() && e.init_cgroup.empty());
  EXPECT_EQ(ClassifyVirtualization(e).evidence.size(), 0u);

  // An init environment without the variable is read, and empty.
  Put(root, "/proc/1/environ", "PATH=/usr/bin\0"s);
  EXPECT_EQ(LinuxVirtualizationSource(root.path()).Evidence().init_container_variable, "");
}

// The init process's environment is readable only by its owner: another
// user's reading leaves the variable unknown, not empty.
TEST(LinuxVirtualizationSourceTest, InitEnvironmentOfAnotherUserIsUnknown) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to read as another user";
  TempDir root;
  Put(root, "/proc/1/environ", "container=docker\0"s);
  Put(root, "/proc/1/cgroup", "0::/\n");
  // The folders are opened to all and cgroup is readable by all, so the 0400 of environ is the
  // only obstacle. That the child still gets the cgroup text proves that it reached the folder.
  ASSERT_EQ(chmod(root.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod((root.path() + "/proc").c_str(), 0755), 0);
  ASSERT_EQ(chmod((root.path() + "/proc/1").c_str(), 0755), 0);
  ASSERT_EQ(chmod((root.path() + "/proc/1/environ").c_str(), 0400), 0);
  ASSERT_EQ(chmod((root.path() + "/proc/1/cgroup").c_str(), 0444), 0);
  // Runs in a child because a process that has given up root cannot take it back, and the last
  // check and the tests after this one still need the old rights.
  const testing::ChildResult result = testing::RunInChild([&] {
    // Groups first, then the group ID, then the user ID: the first two steps need the rights that
    // the last one gives away. An exception marks a failed drop, so that it is not mistaken for a
    // reading.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) throw std::runtime_error("setuid");
    const VirtualizationEvidence e = LinuxVirtualizationSource(root.path()).Evidence();
    return std::string(e.init_container_variable ? "read" : "unknown") + " " + e.init_cgroup;
  });
  ASSERT_TRUE(result.succeeded) << result.output;
  EXPECT_EQ(result.output, "unknown 0::/\n");
  // Root reads the same file and finds the value, so "unknown" came from the missing right and not
  // from the content.
  EXPECT_EQ(LinuxVirtualizationSource(root.path()).Evidence().init_container_variable, "docker");
}

// The name must match as a whole, so "mycontainer" does not count. A variable set to nothing and a
// missing one both give an empty string here. In a device tree list, two NULs in a row do not
// produce an empty entry.
TEST(LinuxVirtualizationSourceTest, EnvironmentBlocksAndDeviceTreeLists) {
  EXPECT_EQ(ContainerVariableOf("A=1\0container=podman\0"s), "podman");
  EXPECT_EQ(ContainerVariableOf("mycontainer=x\0container=\0"s), "");
  EXPECT_EQ(ContainerVariableOf("container=oci"s), "oci");  // last entry without NUL
  EXPECT_EQ(ContainerVariableOf(""), "");
  EXPECT_EQ(DeviceTreeStrings("a\0\0b\0"s), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(DeviceTreeStrings("").empty());
}

// systemd's names where they differ from ours.
std::string OurName(const std::string& systemd_name) {
  // A name that is not in this list is expected to be the same on both sides and passes through
  // unchanged.
  const std::map<std::string, std::string> renamed = {{"oracle", "virtualbox"}, {"microsoft", "hyper-v"}};
  const auto it = renamed.find(systemd_name);
  return it == renamed.end() ? systemd_name : it->second;
}

// systemd-detect-virt's answer (exit status 1 with "none" when there is none).
std::string DetectVirt(const char* what) {
  // The parameter is the option that picks the kind, --vm or --container. No output counts as no
  // virtualisation, because the tool's exit status is not 0 in that case.
  const std::optional<std::string> out = testing::CommandOutput({"systemd-detect-virt", what});
  if (!out) return "";
  std::string name = *out;
  while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  return name == "none" ? "" : OurName(name);
}

TEST(LinuxVirtualizationSourceTest, RunningMachineAgreesWithSystemdDetectVirt) {
  // Without this check a missing tool would look like the answer "none", and the comparison would
  // fail on any virtual machine.
  if (testing::RunCommand({"systemd-detect-virt", "--version"}) != 0) GTEST_SKIP() << "no systemd-detect-virt here";
  const VirtualizationVerdict verdict = ClassifyVirtualization(LinuxVirtualizationSource().Evidence());
  const std::string vm = DetectVirt("--vm"), container = DetectVirt("--container");
  EXPECT_EQ(verdict.is_virtual_machine, !vm.empty());
  EXPECT_EQ(verdict.hypervisor, vm);
  // Our rules know containers systemd does not (Kubernetes by its mounts).
  if (!container.empty()) {
    EXPECT_EQ(verdict.container, container);
  }
}

}  // namespace
}  // namespace korvane
