// --redact on a machine with a chosen identity (redaction_namespace.sh makes
// it in namespaces of its own): no name, address, serial or label of it is
// left in the text report, its HTML copy or the JSON document, and the
// default file name does not carry the host name.

#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::ReadFile;
using testing::Structure;
using testing::Table;
using testing::TempDir;

// std::system returns a wait status, not an exit code. It is unpacked here because the test below
// tells exit code 77 from other failures; a shell ended by a signal gives -1.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The characters pass through unsigned char because tolower is undefined for negative values,
// which a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A table whose serials, UUID and OEM strings belong to the chosen machine.
std::string IdentityTable() {
  // The string fields hold positions, counted from 1, in the list given to Structure: the 4
  // selects "ZQSER-8842". The first 6 in the last row is the wake-up type, a plain value; the
  // second one selects "ZqFamily".
  const std::vector<uint8_t> system = {1,    2,    3,    4,  // manufacturer, product, version, serial
                                       0x5A, 0x0C, 0x3E, 0x1F, 0x7B, 0x2D, 0x4C, 0x6E,
                                       0x9F, 0x81, 0x0A, 0x2B, 0x4C, 0x6D, 0x8E, 0x10,  // UUID
                                       6,    5,    6};                                  // wake-up type, SKU, family
  // Here 4 selects the serial "ZQBB-1123", 5 the asset tag "ZQASSET-9" and the later 6 the string
  // "Top".
  const std::vector<uint8_t> board = {1, 2, 3, 4, 5, 0x01, 6, 0x00, 0x00, 0x0A, 0};
  return SmbiosDumpFileBytes(Table({
      Structure(1, 1, system, {"Zq Makers", "ZqBox 9", "1.0", "ZQSER-8842", "ZQSKU", "ZqFamily"}),
      Structure(2, 2, board, {"Zq Makers", "ZqBoard", "1.0", "ZQBB-1123", "ZQASSET-9", "Top"}),
      Structure(11, 3, {2}, {"ServiceTag=ZQSER-8842", "Owner=zqjdoe@corp-zq.example"}),
  }));
}

// The script runs the command inside the namespaces and leaves its reports in the temporary
// folder; all checks are made afterwards on those files. What the machine cannot provide leads to
// a skip, not to a failure.
TEST(RedactionNamespaceTest, NothingOfTheMachinesIdentityIsLeftInAnyFormat) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make namespaces, a user and a loop-mounted volume";
  // A trial run with the same kinds of namespaces, so that a system that forbids them is
  // recognised before anything is prepared.
  if (Shell("unshare --uts --net --mount true 2>/dev/null") != 0) {
    GTEST_SKIP() << "this machine allows no UTS, network and mount namespaces";
  }
  for (const char* tool : {"ip", "mkfs.ext2", "setpriv", "findmnt", "mknod"}) {
    if (Shell(std::string("command -v ") + tool + " >/dev/null") != 0) GTEST_SKIP() << tool << " is not installed";
  }
  TempDir dir;
  // Lets processes that do not run as root enter the folder and list it.
  chmod(dir.path().c_str(), 0755);
  testing::WriteFile(dir.File("table.smbios"), IdentityTable());
  // Private propagation keeps mounts made by the script out of the rest of the system. The
  // script's own messages are kept in a file for the skip and failure texts below.
  const int status = Shell("unshare --uts --net --mount --propagation private --fork sh " KORVANE_SOURCE_DIR
                           "/tests/cli/redaction_namespace.sh " +
                           dir.path() + " " + KORVANE_REPORT_CLI + " " + dir.File("table.smbios") + " 2>" +
                           dir.File("script-errors.txt"));
  // The script uses 77 to say that its setup was impossible. Any other status except 0 is a real
  // failure, and the test stops there because the files read below may not exist.
  if (status == 77) GTEST_SKIP() << "the namespace could not be set up: " << ReadFile(dir.File("script-errors.txt"));
  ASSERT_EQ(status, 0) << ReadFile(dir.File("script-errors.txt"));
  std::istringstream errors(ReadFile(dir.File("errors.txt")));
  // Warnings are allowed, but each line must carry the program's prefix. An empty error file
  // passes.
  for (std::string line; std::getline(errors, line);) EXPECT_EQ(line.rfind("korvane-report: ", 0), 0u) << line;

  const std::string plain = ReadFile(dir.File("plain.txt"));
  // All values are in lower case because they are searched in lowered text. The UUID is listed in
  // two spellings: its bytes in stored order, and the usual form with the first three fields
  // reversed, where 5A 0C 3E 1F becomes 1f3e0c5a.
  const std::vector<std::string> identifying = {"zq-host7",
                                                "corp-zq",
                                                "zqjdoe",
                                                "203.0.113.77",
                                                "203.0.113.10",
                                                "2001:db8:77",
                                                "02:fc:aa:bb:cc:dd",
                                                "02-fc-aa-bb-cc-dd",
                                                "zqser-8842",
                                                "zqbb-1123",
                                                "zqasset-9",
                                                "zqlabel",
                                                "5a0c3e1f7b2d4c6e9f810a2b4c6d8e10",
                                                "1f3e0c5a-2d7b-6e4c-9f81-0a2b4c6d8e10"};
  // The unredacted report shows them (else the test would prove nothing).
  for (const char* shown : {"zq-host7", "zqjdoe", "203.0.113.77", "zqser-8842", "zqlabel", "5a0c3e1f7b2d",
                            "work-zqjdoe", "02:fc:aa:bb:cc:dd", "serviceTag=zqser-8842"}) {
    // Both sides are lowered, since some of the expected texts contain capitals.
    EXPECT_NE(Lower(plain).find(Lower(shown)), std::string::npos) << shown << " is not in the plain report";
  }
  for (const char* file : {"redacted.txt", "redacted.html", "redacted.json"}) {
    const std::string redacted = Lower(ReadFile(dir.File(file)));
    // An empty file would pass every search below.
    ASSERT_FALSE(redacted.empty()) << file;
    for (const std::string& value : identifying) {
      const size_t at = redacted.find(value);
      EXPECT_EQ(at, std::string::npos) << value << " left in " << file << ": "
                                       << redacted.substr(at == std::string::npos ? 0 : at, 80);
    }
  }
  // Lines and order stay; only values change.
  const std::string redacted = ReadFile(dir.File("redacted.txt"));
  // Redaction may not drop, add or split a line, so both reports have the same number of them.
  EXPECT_EQ(testing::SplitCrLf(redacted).size(), testing::SplitCrLf(plain).size());
  // Inside a command line only the identifying parts go: the program and its options stay, and the
  // folder work-zqjdoe keeps its "work-".
  EXPECT_NE(redacted.find("zq-sync.service: /usr/bin/rsync -a ~/work-[redacted]/ [redacted]:/b/[redacted]/"),
            std::string::npos);
  // An OEM string is replaced as a whole, so even the "ServiceTag=" in front of the serial is
  // gone.
  EXPECT_NE(redacted.find("OEM info line 1: [redacted]"), std::string::npos);
  // Without -o the redacted report is not named after the host.
  const std::string work_files = ReadFile(dir.File("work-files.txt"));
  EXPECT_NE(work_files.find("redacted-report.txt"), std::string::npos) << work_files;
  // Lowered first, so the host name is found in any mix of capitals.
  EXPECT_EQ(Lower(work_files).find("zq-host7"), std::string::npos) << work_files;
}

}  // namespace
}  // namespace korvane
#endif
