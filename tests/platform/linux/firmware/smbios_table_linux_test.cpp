// The live table source of Linux, on files laid out like the kernel's.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <span>

#include "fakes/test_support.h"
#include "platform/linux/firmware/kernel_smbios_files.h"
#include "platform/linux/firmware/smbios_table_linux.h"
#include "smbios/smbios_entry_point.h"
#include "smbios/smbios_reader.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::KernelFiles;
using testing::ReadFile;
using testing::SmbiosFixture;
using testing::TempDir;
using testing::WriteFile;

// Each fixture dump is split into the kernel's two files and read back through the source. The
// same fixture's .smbios file then serves as the yardstick for the table bytes, so the split files
// and the plain table must lead to identical data. The two kinds of entry point keep their version
// and revision at different places, hence a fixture with "_SM_" beside those with "_SM3_".
TEST(LinuxSmbiosTableTest, ReadsVersionsFromTheEntryPointAndTheTableFromTheDmiFile) {
  const struct {
    const char* fixture;
    const char* version;
    uint8_t revision;
  } cases[] = {
      {"lenovo-thinkpad-t430", "2.7", 0x00},       // "_SM_"
      {"lenovo-thinkpad-t490", "3.1", 0x01},       // "_SM3_"
      {"dell-precision-tower-3620", "3.0", 0x01},  // "_SM3_"
  };
  for (const auto& c : cases) {
    TempDir dir;
    const KernelFiles files = testing::SplitDmidecodeDump(dir.path(), c.fixture);
    const LinuxSmbiosTableSource source(files.entry_point, files.table);
    const TSmbiosReader reader(source);
    EXPECT_EQ(reader.TableUnavailable(), SmbiosTableUnavailable::kNone) << c.fixture;
    EXPECT_EQ(reader.SmbiosVersion(), c.version) << c.fixture;
    EXPECT_EQ(reader.RawSMBIOSData().DmiRevision, c.revision) << c.fixture;
    const TSmbiosReader dump(SmbiosFixture(std::string(c.fixture) + ".smbios"));
    EXPECT_EQ(reader.RawSMBIOSData().SMBIOSTableData, dump.RawSMBIOSData().SMBIOSTableData) << c.fixture;
    // DataString gives one character for each table byte, so its size has to match Length.
    EXPECT_EQ(reader.DataString().size(), reader.RawSMBIOSData().Length) << c.fixture;
  }
}

TEST(LinuxSmbiosTableTest, DataStringShowsPrintableBytesAndDotsForTheOthers) {
  TempDir dir;
  // An entry point of the "_SM_" kind is 31 bytes long. The dump goes on after it with the table,
  // which must not end up in this file.
  WriteFile(dir.File("ep"), ReadFile(SmbiosFixture("lenovo-thinkpad-t430.dmidecode.bin")).substr(0, 31));
  // The length is passed because the bytes contain NULs, at which a plain C string would end. The
  // literal is split after \x00 since a hex escape takes in all hex digits that follow, and the A
  // would become part of it. The nine bytes are 01 04 7E 00 41 7E 7F 00 00: 7E is the last
  // printable one and shows as "~", while 7F already shows as a dot.
  WriteFile(dir.File("DMI"), std::string("\x01\x04\x7E\x00"
                                         "A~\x7F\0\0",
                                         9));
  const TSmbiosReader reader(LinuxSmbiosTableSource(dir.File("ep"), dir.File("DMI")));
  EXPECT_EQ(reader.DataString(), "..~.A~...");
}

TEST(LinuxSmbiosTableTest, MissingFilesGiveAnEmptyTableWithoutError) {
  TempDir dir;
  WriteFile(dir.File("ep"), ReadFile(SmbiosFixture("lenovo-thinkpad-t430.dmidecode.bin")).substr(0, 31));
  // The first pair lacks both files, the second has a good entry point but no table. The version
  // is "0.0" in both cases, so an entry point without its table does not leave its 2.7 behind in
  // the reader.
  for (const auto& [entry_point, table] :
       {std::pair{dir.File("none"), dir.File("none2")}, std::pair{dir.File("ep"), dir.File("no/DMI")}}) {
    const TSmbiosReader reader(LinuxSmbiosTableSource(entry_point, table));
    EXPECT_EQ(reader.TableUnavailable(), SmbiosTableUnavailable::kNoTable);
    EXPECT_TRUE(reader.SMBiosTablesList().empty());
    EXPECT_EQ(reader.SmbiosVersion(), "0.0");
  }
}

// A table that exists but cannot be used empties the hardware sections with
// a reason; the report itself goes on.
TEST(LinuxSmbiosTableTest, AnUnusableTableIsEmptyAndSaysWhy) {
  TempDir dir;
  const std::string entry_point = ReadFile(SmbiosFixture("lenovo-thinkpad-t430.dmidecode.bin")).substr(0, 31);
  WriteFile(dir.File("junk"), std::string(31, 'x'));
  WriteFile(dir.File("ep"), entry_point);
  // The empty table is paired only with the junk entry point, whose own message is expected, so
  // the entry point is what gets reported there.
  WriteFile(dir.File("DMI"), "");
  std::filesystem::create_directory(dir.File("DMI-folder"));
  // /dev/zero can be opened and never ends, so the source has to refuse it by its file type
  // instead of reading up to the end. The folder stands for a path that exists but gives an error
  // when read.
  const struct {
    std::string entry_point, table, detail;
  } cases[] = {
      {dir.File("junk"), dir.File("DMI"), "holds no SMBIOS entry point"},
      {dir.File("ep"), dir.File("DMI-folder"), "Is a directory"},
      {dir.File("ep"), "/dev/zero", "not a regular file"},
  };
  for (const auto& c : cases) {
    const SmbiosTable table = LinuxSmbiosTableSource(c.entry_point, c.table).ReadTable();
    EXPECT_EQ(table.unavailable, SmbiosTableUnavailable::kUnreadable) << c.table;
    EXPECT_TRUE(table.raw.SMBIOSTableData.empty());
    EXPECT_NE(table.detail.find(c.detail), std::string::npos) << table.detail;
  }
}

// A denied read must not end the report: the reader is empty and says why.
// CI runs as root, who may read anything, so the check runs in a child that
// has dropped to the unprivileged user.
TEST(LinuxSmbiosTableTest, AnUnreadableTableGivesAnEmptyTableForLackOfRights) {
  TempDir dir;
  const KernelFiles files = testing::SplitDmidecodeDump(dir.path(), "lenovo-thinkpad-t430");
  ASSERT_EQ(::chmod(files.table.c_str(), 0400), 0);
  // The folder must be open to the other user, or the denial would come from the path and not from
  // the 0400 of the table file.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child reports through its exit status, since a failed gtest check in it would not reach
  // the parent. It leaves with _exit so that no destructor or exit handler of the copied process
  // runs, such as that of the parent's TempDir.
  if (child == 0) {
    // The group goes first: once the user ID is dropped, the process no longer has the right to
    // change its group.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    // access judges by the real user ID, which setuid called by root changes along with the
    // effective one. A run started by an ordinary user ends here, because that user owns the file
    // and may read it.
    if (::access(files.table.c_str(), R_OK) == 0) ::_exit(4);  // still readable: cannot test here
    const TSmbiosReader reader{LinuxSmbiosTableSource(files.entry_point, files.table)};
    const bool ok = reader.TableUnavailable() == SmbiosTableUnavailable::kNoPermission &&
                    reader.SMBiosTablesList().empty() &&
                    reader.TableUnavailableDetail().find(files.table) != std::string::npos;
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 3 and 4 mean that the conditions could not be set up, which is a skip. A 1 from the child is a
  // real failure and is caught by the last check.
  if (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 4) {
    GTEST_SKIP() << "cannot drop to an unprivileged user that is denied the file";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SmbiosEntryPointTest, ParsesBothKindsAndRejectsOthers) {
  const auto parse = [](const std::string& bytes) {
    return ParseSmbiosEntryPoint(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  };
  // 4 + 27 bytes make the 31 of a "_SM_" entry point, 5 + 19 the 24 of a "_SM3_" one. The longer
  // anchor moves the version from offsets 6 and 7 to 7 and 8, while the revision is at 0Ah in
  // both. Length and checksum bytes stay zero, so parsing must not depend on them.
  std::string v2 = std::string("_SM_") + std::string(27, '\0');
  v2[6] = 2, v2[7] = 8, v2[0x0A] = 0x28;
  std::string v3 = std::string("_SM3_") + std::string(19, '\0');
  v3[7] = 3, v3[8] = 5, v3[0x0A] = 1;
  const auto two = parse(v2);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->major_version, 2);
  EXPECT_EQ(two->minor_version, 8);
  EXPECT_EQ(two->entry_point_revision, 0x28);
  const auto three = parse(v3);
  ASSERT_TRUE(three.has_value());
  EXPECT_EQ(three->major_version, 3);
  EXPECT_EQ(three->minor_version, 5);
  EXPECT_EQ(three->entry_point_revision, 1);
  // The right anchor alone is too short to hold a version. "_DMI_" with 20 more bytes is long
  // enough, so there it is the anchor that is refused.
  EXPECT_FALSE(parse("_SM_").has_value());
  EXPECT_FALSE(parse("").has_value());
  EXPECT_FALSE(parse("_DMI_" + std::string(20, '\0')).has_value());
}

}  // namespace
}  // namespace korvane
