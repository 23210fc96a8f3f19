// The operating system's names: the os-release file as a shell reads it,
// where it is looked for, and the kernel's names.

#include "platform/linux/identity/os_release_linux.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fakes/test_support.h"
#include "platform/linux/child_process.h"
#include "platform/linux/identity/identity_linux.h"
#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

using testing::TempDir;

// What the shell makes of `NAME=<raw>` when it sources the file: the
// format's own definition of its quoting.
std::optional<std::string> ShellValue(const TempDir& dir, const std::string& raw) {
  // The raw text goes into the file unchanged, quotes and backslashes included, so the shell and
  // the parser judge the same bytes.
  const std::string file = dir.File("os-release");
  testing::WriteFile(file, "NAME=" + raw + "\n");
  // The path is handed over as $0, so it needs no quoting inside the script. printf %s adds no
  // newline, which would otherwise count as part of the value.
  return testing::CommandOutput({"sh", "-c", R"(. "$0" && printf %s "$NAME")", file});
}

TEST(OsReleaseTest, ValuesAreReadAsTheShellReadsThem) {
  // Two of the raw strings use the delimiter v because their text contains a closing bracket
  // followed by a quote, which would end a plain raw string early.
  const char* const values[] = {
      "debian",
      R"v("Debian GNU/Linux 12 (bookworm)")v",
      R"('single $quoted \n')",
      R"("escaped \" \\ \$HOME \` done")",
      R"("other backslashes stay: \n \t \a")",
      R"(bare\ word\$)",
      "\"\"",
      "''",
      R"v("Fedora Linux 40 (Workstation Edition)")v",
      "\"caf\xC3\xA9 \xE2\x80\x94 UTF-8\"",
  };
  TempDir dir;
  for (const char* raw : values) {
    // The expected value comes from the shell itself and is not written down here, so a new case
    // needs only its raw text.
    const std::optional<std::string> shell = ShellValue(dir, raw);
    ASSERT_TRUE(shell.has_value()) << "sh refused " << raw;
    const auto parsed = ParseKeyValueText(std::string("NAME=") + raw + "\n");
    // Must hold before the next line, as at() throws when the parser dropped the entry.
    ASSERT_EQ(parsed.count("NAME"), 1u) << raw;
    EXPECT_EQ(parsed.at("NAME"), *shell) << raw;
  }
  // Not a value the format allows: an unended quote, two quoted strings.
  EXPECT_EQ(ParseKeyValueText("NAME=\"open\n").count("NAME"), 0u);
  // The shell would join these two strings to "ab". The parser refuses them, so this case is kept
  // out of the comparison above.
  EXPECT_EQ(ParseKeyValueText("NAME=\"a\"'b'\n").count("NAME"), 0u);
}

TEST(OsReleaseTest, EtcFirstThenUsrLib) {
  const struct {
    const char* name;
    const char* etc;      // nullptr: none; "->": a link to the copy in usr/lib
    const char* usr_lib;  // nullptr: none
    const char* expected_id;
  } cases[] = {
      {"both", "ID=etc\n", "ID=usr\n", "etc"},
      {"only usr/lib", nullptr, "ID=usr\n", "usr"},
      {"etc links to usr/lib", "->", "ID=usr\n", "usr"},
      {"etc links to a missing file", "->", nullptr, ""},
      {"neither", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // Each case gets a root of its own, so no file of the case before can answer for a missing
    // one.
    TempDir root;
    std::filesystem::create_directories(root.File("etc"));
    std::filesystem::create_directories(root.File("usr/lib"));
    if (c.usr_lib != nullptr) testing::WriteFile(root.File("usr/lib/os-release"), c.usr_lib);
    if (c.etc != nullptr && std::string(c.etc) == "->") {
      // The target is relative and so leads to the copy inside the test's root; an absolute one
      // would reach the os-release of the machine that runs the test. Without that copy the link
      // dangles, and the result is an empty ID, not an error.
      std::filesystem::create_symlink("../usr/lib/os-release", root.File("etc/os-release"));
    } else if (c.etc != nullptr) {
      testing::WriteFile(root.File("etc/os-release"), c.etc);
    }
    EXPECT_EQ(OsIdentityOf(ReadOsRelease(root.path()), {}).id, c.expected_id) << c.name;
  }
}

TEST(OsReleaseTest, NamesFromTheFileAndTheKernel) {
  // KernelInfo takes the machine before the version, so the long build text comes last. Release,
  // version and machine are expected to arrive unchanged from here, while the other names come
  // from the file's text.
  const KernelInfo kernel{"Linux", "6.1.0-18-amd64", "x86_64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"};
  const OsIdentity os = OsIdentityOf(
      "PRETTY_NAME=\"Ubuntu 22.04.4 LTS\"\nNAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\nID=ubuntu\nID_LIKE=debian\n", kernel);
  EXPECT_EQ(os.id, "ubuntu");
  EXPECT_EQ(os.version_id, "22.04");
  EXPECT_EQ(os.pretty_name, "Ubuntu 22.04.4 LTS");
  EXPECT_EQ(os.kernel_release, "6.1.0-18-amd64");
  EXPECT_EQ(os.kernel_version, "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)");
  EXPECT_EQ(os.machine, "x86_64");
  // Nothing in the file or the kernel's names fills these two, so they keep their empty values
  // even for a complete os-release.
  EXPECT_EQ(os.edition, "");
  EXPECT_EQ(os.update_revision, 0u);
  // A rolling release has no version.
  EXPECT_EQ(OsIdentityOf("ID=arch\nBUILD_ID=rolling\n", kernel).version_id, "");
}

// Repeats the search order of the reader in shell: the first readable file is sourced and the loop
// ends. A variable that the file does not set prints as empty, whereas a failed command gives "?",
// so that a failure cannot pass for an empty value.
std::string ShellOsRelease(const char* variable) {
  const std::string script = std::string(
                                 "for f in /etc/os-release /usr/lib/os-release; do "
                                 "if [ -r \"$f\" ]; then . \"$f\"; break; fi; done; printf %s \"$") +
                             variable + "\"";
  return testing::CommandOutput({"sh", "-c", script}).value_or("?");
}

// Makes no assumption about the distribution: a system without VERSION_ID passes as long as both
// sides find it empty. The kernel's names are compared with a direct uname call.
TEST(OsReleaseTest, RunningSystemAgreesWithTheShellAndUname) {
  const OsIdentity os = LinuxIdentitySource().OsNames();
  EXPECT_EQ(os.id, ShellOsRelease("ID"));
  EXPECT_EQ(os.version_id, ShellOsRelease("VERSION_ID"));
  EXPECT_EQ(os.pretty_name, ShellOsRelease("PRETTY_NAME"));
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(os.kernel_release, names.release);
  EXPECT_EQ(os.kernel_version, names.version);
  EXPECT_EQ(os.machine, names.machine);
}

}  // namespace
}  // namespace korvane
