// The command line's SMBIOS options: --smbios-file, --save-smbios, --find-smbios.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/cli_run.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/smbios_remark_texts.h"
#include "report/report_section_bodies.h"
#include "smbios/smbios_reader.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::CommandResult;
using testing::FakePlatform;
using testing::ReadFile;
using testing::RunCommand;
using testing::ScopedReportEnvironment;
using testing::SmbiosFixture;
using testing::TempDir;

TEST(SmbiosOptionsTest, SmbiosFileReplacesTheLiveTableForTheReport) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const CommandResult r = RunCommand(
      {"-o", dir.File("r.txt"), "--smbios-file", SmbiosFixture("lenovo-thinkpad-t430.smbios")}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  // Built after the run from the same platform object: it sees the dump only because the option
  // replaced the platform's SMBIOS source.
  const TSmbiosReader reader(*fake.platform.smbios);
  EXPECT_EQ(reader.SMBiosTablesList().size(), 69u);
  EXPECT_EQ(reader.SmbiosVersion(), "2.7");
  // What the report says: the dump's machine, in every hardware section.
  const std::map<std::string, std::string> bodies = testing::SectionBodies(ReadFile(dir.File("r.txt")));
  // The section must equal the stored expected text byte for byte. The literal start checked next
  // does not depend on that file.
  EXPECT_EQ(bodies.at("system"), ReadFile(testing::GoldenPath("lenovo-thinkpad-t430", "system")));
  EXPECT_TRUE(bodies.at("system").starts_with("Manufacter: LENOVO\r\nProduct Name: 2347A49\r\n"));
  EXPECT_EQ(bodies.at("memory_devices"), ReadFile(testing::GoldenPath("lenovo-thinkpad-t430", "memory_devices")));
  EXPECT_EQ(ReadFile(dir.File("r.txt")).find("No System Info was found"), std::string::npos);
  // With a usable table there is no remark about a missing one.
  EXPECT_EQ(r.err, "");
}

TEST(SmbiosOptionsTest, AMachineWithoutATableSaysSoOnceAfterTheReport) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  // A missing table is no failure of the report: the status stays 0, the section says that nothing
  // was found, and the reason goes to standard error.
  fake.smbios->table.unavailable = SmbiosTableUnavailable::kNoTable;
  const CommandResult r = RunCommand({"-o", dir.File("r.txt")}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  // Comparing the whole stream, not searching it, is what proves that the remark appears only once
  // although several sections use the table.
  EXPECT_EQ(r.err, std::string("korvane-report: ") + testing::kNoTableRemark + "\n");
  EXPECT_EQ(testing::SectionBodies(ReadFile(dir.File("r.txt"))).at("system"), "No System Info was found\r\n");
}

TEST(SmbiosOptionsTest, ABadSmbiosFileStopsBeforeTheReport) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const std::string dump = dir.File("short.smbios");
  // The first 100 bytes hold the 8-byte header and only 92 bytes of the table.
  testing::WriteFile(dump, ReadFile(SmbiosFixture("asus-ux305la.smbios")).substr(0, 100));
  const CommandResult r = RunCommand({"-o", dir.File("r.txt"), "--smbios-file", dump}, fake.platform);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(dump), std::string::npos) << r.err;
  // The dump is checked before any output, so a bad one leaves no report behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("r.txt")));
}

TEST(SmbiosOptionsTest, SaveSmbiosWritesTheLiveTableAsADump) {
  TempDir dir;
  FakePlatform fake;
  fake.smbios->LoadDump(SmbiosFixture("beelink-eq12.smbios"));
  const std::string saved = dir.File("live.smbios");
  const CommandResult r = RunCommand({"--save-smbios", saved}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, saved + "\n");
  // The saved file equals the loaded dump byte for byte, header included, so it can be given to
  // --smbios-file again.
  EXPECT_EQ(ReadFile(saved), ReadFile(SmbiosFixture("beelink-eq12.smbios")));
}

TEST(SmbiosOptionsTest, SaveSmbiosWithoutATableIsAnError) {
  TempDir dir;
  // The two reasons need different messages: one can be solved by running with more rights, the
  // other cannot.
  const struct {
    SmbiosTableUnavailable reason;
    const char* needle;
  } cases[] = {
      {SmbiosTableUnavailable::kNoPermission, "needs root rights"},
      {SmbiosTableUnavailable::kNoTable, "no SMBIOS table"},
  };
  for (const auto& c : cases) {
    // A new fake for each case, so no state is carried over from the one before.
    FakePlatform fake;
    fake.smbios->table.unavailable = c.reason;
    const CommandResult r = RunCommand({"--save-smbios", dir.File("live.smbios")}, fake.platform);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
  }
}

TEST(SmbiosOptionsTest, FindSmbiosSavesTheTableBehindAnEntryPoint) {
  TempDir dir;
  FakePlatform fake;
  // A dump starts with an 8-byte header; what follows is the bare table, as it would lie in a
  // memory image.
  const std::string table = ReadFile(SmbiosFixture("microsoft-surface-laptop-3.smbios")).substr(8);
  // The entry point carries the table's length in 16 bits, so the fixture's table must be smaller
  // than 65536 bytes. It also states version 2.8.
  const std::string entry_point = testing::EntryPoint(static_cast<uint16_t>(table.size()), 2, 8);
  // 48 filler bytes put the entry point at offset 48, a multiple of 16 and not the start of the
  // file, with the table directly after it.
  testing::WriteFile(dir.File("image.bin"), std::string(48, '\x90') + entry_point + table);

  const CommandResult r = RunCommand({"--find-smbios", dir.File("image.bin"), dir.File("found.smbios")}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  // The header's version bytes, 2 and 8, match the entry point; from byte 4 on, the result must
  // equal the fixture. The length 4 is given because the literal starts with a zero byte and would
  // otherwise make an empty string.
  EXPECT_EQ(ReadFile(dir.File("found.smbios")),
            std::string("\0\2\x08\x21", 4) + ReadFile(SmbiosFixture("microsoft-surface-laptop-3.smbios")).substr(4));

  // The file just saved holds a table but no entry point, so a search through it must fail.
  const CommandResult missing =
      RunCommand({"--find-smbios", dir.File("found.smbios"), dir.File("x.smbios")}, fake.platform);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "korvane-report: SMBIOS information not found in file " + dir.File("found.smbios") + "\n");
}

TEST(SmbiosOptionsTest, BadUse) {
  FakePlatform fake;
  // --find-smbios takes two values, so one alone is reported as missing a value. An empty path is
  // refused although a value was given.
  const struct {
    std::vector<std::string> args;
    const char* needle;
  } cases[] = {
      {{"--smbios-file"}, "needs a value"},
      {{"--find-smbios", "image"}, "needs a value"},
      {{"--save-smbios", "a", "--find-smbios", "b", "c"}, "cannot be used together"},
      {{"--save-smbios", ""}, "path is empty"},
  };
  for (const auto& c : cases) {
    const CommandResult r = RunCommand(c.args, fake.platform);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
  }
  // The help must name both values of --find-smbios, in the order in which they are given.
  EXPECT_NE(RunCommand({"--help"}, fake.platform).out.find("--find-smbios IMAGE FILE"), std::string::npos);
}

}  // namespace
}  // namespace korvane
