/*
 * Feeds literal text and numbers to the functions behind the Linux identity data, so that most
 * cases give the same result on every machine. They cover kernel release, boot mode, remote
 * sessions, key and value files, workgroup, accounts and install time. Two tests look at the
 * running system: the administrator test borrows the ID of an existing group, and the last one
 * compares LinuxIdentitySource with what libc and the kernel answer. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/linux/identity/account_linux.h"
#include "platform/linux/identity/identity_linux.h"
#include "platform/linux/identity/kernel_release_linux.h"
#include "platform/linux/identity/session_linux.h"
#include "platform/linux/support/text_file_linux.h"
#include "platform/linux/identity/workgroup_linux.h"

namespace korvane {
namespace {

// Reading ends at the first part that is not a number, and what was not reached stays 0. "6.x.3"
// therefore gives 6, 0, 0: the 3 after the broken part does not move up. A suffix such as
// "-18-amd64" or "+" ends the last number without spoiling it.
TEST(KernelReleaseTest, TakesTheFirstThreeNumbers) {
  const struct {
    const char* release;
    uint32_t major, minor, patch;
  } cases[] = {
      {"6.1.0-18-amd64", 6, 1, 0},
      {"6.18.44-fc-v1782", 6, 18, 44},
      {"5.15", 5, 15, 0},
      {"4.19.0+", 4, 19, 0},
      {"3.10.0-1160.el7.x86_64", 3, 10, 0},
      {"", 0, 0, 0},
      {"rc1", 0, 0, 0},
      {"6.x.3", 6, 0, 0},
  };
  for (const auto& c : cases) {
    const KernelRelease r = ParseKernelRelease(c.release);
    EXPECT_EQ(r.major, c.major) << c.release;
    EXPECT_EQ(r.minor, c.minor) << c.release;
    EXPECT_EQ(r.patch, c.patch) << c.release;
  }
}

TEST(KernelReleaseTest, MachineWordSize) {
  EXPECT_TRUE(Is64BitMachine("x86_64"));
  EXPECT_TRUE(Is64BitMachine("aarch64"));
  EXPECT_FALSE(Is64BitMachine("i686"));
  EXPECT_FALSE(Is64BitMachine("armv7l"));
  EXPECT_FALSE(Is64BitMachine(""));
}

TEST(BootModeTest, RescueEmergencyAndSingleUserAreSafeMode) {
  // Words of the command line count only as a whole. A lone "1" asks for single-user mode, but the
  // 1 in "ttyS1" or "sda11" does not. The line may end with a newline, as /proc/cmdline does, and
  // "single" before it must still be found.
  const struct {
    const char* command_line;
    BootMode mode;
  } cases[] = {
      {"BOOT_IMAGE=/vmlinuz root=/dev/sda1 ro quiet\n", BootMode::kNormal},
      {"root=/dev/sda1 ro single\n", BootMode::kSafeMode},
      {"root=/dev/sda1 ro 1", BootMode::kSafeMode},
      {"root=/dev/sda1 systemd.unit=rescue.target", BootMode::kSafeMode},
      {"root=/dev/sda1 systemd.unit=emergency.target quiet", BootMode::kSafeMode},
      {"root=/dev/sda1 emergency", BootMode::kSafeMode},
      {"root=/dev/sda1 systemd.unit=graphical.target", BootMode::kNormal},
      {"console=ttyS1 root=/dev/sda11", BootMode::kNormal},
      {"", BootMode::kNormal},
  };
  for (const auto& c : cases) EXPECT_EQ(BootModeFromCommandLine(c.command_line), c.mode) << c.command_line;
}

TEST(RemoteSessionTest, DisplayOfAnotherHostIsRemote) {
  // The host is the part before the display number. Empty, "unix", "localhost" and the machine's
  // own name, with or without a domain, are local. A protocol prefix as in "tcp/otherhost:0" is
  // not part of the host, and the brackets keep the colons of an IPv6 address apart from the one
  // before the display number.
  const struct {
    const char* display;
    bool remote;
  } cases[] = {
      {":0", false},
      {":1.0", false},
      {"unix:0", false},
      {"localhost:10.0", false},
      {"vm:0", false},
      {"vm.example.org:0", false},
      {"otherhost:0", true},
      {"10.0.0.5:0.0", true},
      {"[fe80::1]:0", true},
      {"", false},
      {"tcp/otherhost:0", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRemoteDisplay(c.display, "vm"), c.remote) << c.display;

  // One set of clues is changed step by step, so each check builds on the values set before it.
  // login_remote has three states: unset, local and remote.
  SessionClues clues;
  clues.host_name = "vm";
  clues.display = ":0";
  EXPECT_FALSE(IsRemoteSession(clues));
  clues.login_remote = false;
  EXPECT_FALSE(IsRemoteSession(clues));
  clues.login_remote = true;
  EXPECT_TRUE(IsRemoteSession(clues));
  // The login's answer is taken away again so that the ssh clue has to decide alone.
  clues.login_remote.reset();
  clues.ssh = true;
  EXPECT_TRUE(IsRemoteSession(clues));
}

// The ID becomes part of a file name, so a slash, a path leading upwards and an empty ID are
// refused. 65 characters are already too many.
TEST(RemoteSessionTest, OnlyPlainSessionIdsNameAFile) {
  EXPECT_TRUE(IsSafeSessionId("c2"));
  EXPECT_TRUE(IsSafeSessionId("42"));
  EXPECT_FALSE(IsSafeSessionId(""));
  EXPECT_FALSE(IsSafeSessionId("../../etc/shadow"));
  EXPECT_FALSE(IsSafeSessionId("a/b"));
  EXPECT_FALSE(IsSafeSessionId(std::string(65, 'a')));
}

TEST(KeyValueTextTest, QuotesEscapesAndComments) {
  const auto values = ParseKeyValueText(
      "# comment\n"
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
      "ID=debian\n"
      "  VERSION_ID='12'  \n"
      "ESCAPED=\"say \\\"hi\\\" \\\\ done\"\n"
      "BROKEN=\"no end\n"
      "=novalue\n"
      "EMPTY=\n"
      "garbage line\n");
  EXPECT_EQ(values.at("PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(values.at("ID"), "debian");
  EXPECT_EQ(values.at("VERSION_ID"), "12");
  EXPECT_EQ(values.at("ESCAPED"), "say \"hi\" \\ done");
  EXPECT_EQ(values.at("EMPTY"), "");
  // A quote without its end drops the whole entry, unlike "EMPTY=", which stays with an empty
  // value. The count of five then shows that the comment, the line without a name and the line
  // without an equals sign left nothing behind either.
  EXPECT_EQ(values.count("BROKEN"), 0u);
  EXPECT_EQ(values.size(), 5u);
}

// A missing half leaves no stray blank, and BUILD_ID does not stand in for a missing version.
TEST(KeyValueTextTest, ProductIdJoinsIdAndVersion) {
  EXPECT_EQ(ProductIdFromOsRelease("ID=debian\nVERSION_ID=\"12\"\n"), "debian 12");
  EXPECT_EQ(ProductIdFromOsRelease("ID=arch\nBUILD_ID=rolling\n"), "arch");
  EXPECT_EQ(ProductIdFromOsRelease("VERSION_ID=3.19\n"), "3.19");
  EXPECT_EQ(ProductIdFromOsRelease(""), "");
}

// Only the global section counts, and lines before the first section header belong to it, as "LAB"
// shows. Parameter names match without regard to case or inner blanks, so "Work Group" is
// "workgroup". "(none)" is what the kernel reports when no NIS domain is set, so it must not show
// up as a name.
TEST(WorkgroupTest, SambaGlobalWorkgroupThenNisDomain) {
  EXPECT_EQ(SambaWorkgroup("[global]\n   workgroup = OFFICE\n   server string = x\n[share]\nworkgroup = NOT\n"),
            "OFFICE");
  EXPECT_EQ(SambaWorkgroup("# comment\nWork Group=LAB\n[homes]\n"), "LAB");
  EXPECT_EQ(SambaWorkgroup("[global]\n; workgroup = COMMENTED\n#workgroup = ALSO\n"), "");
  EXPECT_EQ(SambaWorkgroup("[printers]\nworkgroup = PRN\n"), "");
  EXPECT_EQ(SambaWorkgroup(""), "");
  EXPECT_EQ(NisDomainOrEmpty("(none)"), "");
  EXPECT_EQ(NisDomainOrEmpty("nis.example"), "nis.example");
}

TEST(AccountTest, DomainOfDirectoryAccountNames) {
  EXPECT_EQ(DomainOfUserName("ada@example.com"), "example.com");
  EXPECT_EQ(DomainOfUserName("CORP\\ada"), "CORP");
  EXPECT_EQ(DomainOfUserName("ada"), std::nullopt);
  EXPECT_EQ(DomainOfUserName("ada@"), std::nullopt);
  EXPECT_EQ(DomainOfUserName("\\ada"), std::nullopt);
}

TEST(AccountTest, RootAndAdministrationGroupMembersAreAdministrators) {
  EXPECT_TRUE(IsAdministratorAccount(0, std::nullopt, {}));
  EXPECT_FALSE(IsAdministratorAccount(54321, std::nullopt, {}));
  // Distributions differ in which of these groups they have, so the first one that exists here
  // lends its ID. The ID is copied at once because getgrnam returns a pointer to storage that a
  // later call may overwrite.
  std::optional<gid_t> admin_group;
  for (std::string_view name : kAdminGroups) {
    if (const group* g = getgrnam(std::string(name).c_str())) {
      admin_group = g->gr_gid;
      break;
    }
  }
  if (!admin_group) GTEST_SKIP() << "no sudo, wheel or admin group on this system";
  // Membership counts by either way: through the list of groups, or through the group held in the
  // account itself while the list is empty.
  EXPECT_TRUE(IsAdministratorAccount(54321, std::nullopt, {*admin_group}));
  EXPECT_TRUE(IsAdministratorAccount(54321, UserAccount{"nobody-here", *admin_group}, {}));
}

// The flag tells whether the file system gave a birth time at all. Zero or a negative time counts
// as none even when the flag is set, so that no date of 1970 or earlier is shown.
TEST(InstallTimeTest, ZeroOrMissingBirthTimeGivesNoDate) {
  EXPECT_EQ(InstallTimeFromBirthTime(true, 1700000000), 1700000000u);
  EXPECT_EQ(InstallTimeFromBirthTime(true, 0), std::nullopt);
  EXPECT_EQ(InstallTimeFromBirthTime(true, -5), std::nullopt);
  EXPECT_EQ(InstallTimeFromBirthTime(false, 1700000000), std::nullopt);
}

// The live source against the system's own answers.
TEST(LinuxIdentitySourceTest, AgreesWithTheSystem) {
  LinuxIdentitySource source;
  // The buffer is zeroed and its last byte is held back, so the name ends with a NUL even if
  // gethostname fills the rest.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  const std::string host_name(host);
  // Only the part before the first dot is expected. Without a dot find gives npos, and substr then
  // keeps the whole name.
  EXPECT_EQ(source.ComputerName(), host_name.substr(0, host_name.find('.')));

  const passwd* user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(source.CurrentUser(), user->pw_name);
  // Checked for root alone: another user may or may not be an administrator through a group.
  if (geteuid() == 0) {
    EXPECT_TRUE(source.IsAdministrator());
  }

  const KernelRelease release = ParseKernelRelease(ReadKernelInfo().release);
  EXPECT_EQ(source.Version().major, release.major);
  EXPECT_EQ(source.Version().minor, release.minor);
  EXPECT_EQ(source.Version().kernel_name, "Linux");
  EXPECT_FALSE(source.Version().win32_platform_id.has_value());

  // The clock is read before the source, so the source cannot report less. With 100.9 s since
  // boot, tv_sec is 100 and the answer must lie between 100000 and 160000 ms; the minute leaves
  // room for a slow machine. CLOCK_BOOTTIME also counts time spent in suspend.
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  const uint64_t up = source.UpTimeMilliseconds();
  EXPECT_LE(static_cast<uint64_t>(boot.tv_sec) * 1000, up);
  EXPECT_LE(up, static_cast<uint64_t>(boot.tv_sec) * 1000 + 60'000);
  const bool readable = ReadWholeFile("/proc/cmdline").has_value();
  // Unknown is reserved for a command line that cannot be read; one that can be read gives normal
  // or safe mode.
  EXPECT_EQ(source.CurrentBootMode() == BootMode::kUnknown, !readable);
}

}  // namespace
}  // namespace korvane
