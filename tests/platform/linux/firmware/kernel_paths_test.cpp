// The program on the kernel's own paths, which no test can inject: the table
// from /sys/firmware/dmi/tables/ and the BIOS summary from /sys/class/dmi/id/.
// A child of the test moves into a mount namespace of its own, binds a real
// table (and identification files that match it) over those paths and runs
// korvane-report there; its hardware sections must be the table's goldens.
// The mounts live only in the child's namespace, which ends with the child
// on every path, passed or failed.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "fakes/test_support.h"
#include "platform/linux/child_process.h"
#include "platform/linux/firmware/kernel_smbios_files.h"
#include "report/hardware/dmidecode_text.h"
#include "report/hardware/golden_support.h"
#include "report/report_section_bodies.h"
#include "report/section_table.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Makes `path` show the same path below `mirror` (a folder laid out like
// /): the mirror's copy of the deepest folder of `path` that exists here is
// bound over it, so that the parts that do not exist appear with it.
void BindMirrored(const fs::path& mirror, const fs::path& path) {
  fs::path existing = path;
  while (!fs::exists(existing)) existing = existing.parent_path();
  const fs::path source = mirror / existing.relative_path();
  Check(::mount(source.c_str(), existing.c_str(), nullptr, MS_BIND, nullptr) == 0, "bind " + existing.string());
}

// The kernel's identification files of the firmware, with the values
// dmidecode read from the same table.
void WriteIdentificationFiles(const fs::path& folder, const std::string& fixture) {
  const testing::DmidecodeText dmidecode = testing::ReadDmidecodeText(testing::DmidecodeTextPath(fixture));
  const testing::DmidecodeStructure& bios = *dmidecode.OfType(0).at(0);
  const testing::DmidecodeStructure& system = *dmidecode.OfType(1).at(0);
  fs::create_directories(folder);
  testing::WriteFile((folder / "bios_vendor").string(), bios.Get("Vendor").value() + "\n");
  testing::WriteFile((folder / "bios_date").string(), bios.Get("Release Date").value() + "\n");
  testing::WriteFile((folder / "sys_vendor").string(), system.Get("Manufacturer").value() + "\n");
  testing::WriteFile((folder / "product_name").string(), system.Get("Product Name").value() + "\n");
}

std::string SmbiosSectionKeys() {
  std::string keys;
  for (const testing::SmbiosSectionWriter& section : testing::SmbiosSectionWriters()) {
    keys += (keys.empty() ? "" : ",") + std::string(section.key);
  }
  return keys;
}

TEST(KernelPathsTest, TheReportReadsTheTableAndTheBiosSummaryFromTheKernelsPaths) {
  if (::geteuid() != 0) GTEST_SKIP() << "binding files over /sys needs root (a mount namespace of its own)";
  const struct {
    const char* fixture;
    const char* bios_lines;  // the summary from /sys/class/dmi/id (a short date of the C locale)
  } cases[] = {
      {"lenovo-thinkpad-t430",  // entry point "_SM_", SMBIOS 2.7
       "BIOS Vendor: LENOVO\r\nSystem Manufacturer: LENOVO\r\nSystem Product Name: 2347A49\r\nBIOS Name: \r\n"
       "BIOS Date: 08/07/12\r\n"},
      {"lenovo-thinkpad-t490",  // entry point "_SM3_", SMBIOS 3.1
       "BIOS Vendor: LENOVO\r\nSystem Manufacturer: LENOVO\r\nSystem Product Name: 20N2CTO1WW\r\nBIOS Name: \r\n"
       "BIOS Date: 09/21/20\r\n"},
  };
  const bool had_table = fs::exists("/sys/firmware/dmi/tables/DMI");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    testing::TempDir dir;
    const fs::path mirror = fs::path(dir.path()) / "sys-mirror";
    fs::create_directories(mirror / "sys/firmware/dmi/tables");
    testing::SplitDmidecodeDump((mirror / "sys/firmware/dmi/tables").string(), c.fixture);
    WriteIdentificationFiles(mirror / "sys/class/dmi/id", c.fixture);

    const testing::ChildResult run = testing::RunInChild([&] {
      Check(::unshare(CLONE_NEWNS) == 0, "unshare");
      Check(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "private mounts");
      BindMirrored(mirror, "/sys/firmware/dmi/tables");
      BindMirrored(mirror, "/sys/class/dmi/id");
      const auto report = testing::CommandOutput({KORVANE_REPORT_CLI, "--sections", SmbiosSectionKeys(), "-o", "-"});
      if (!report) throw std::runtime_error("korvane-report failed");
      return *report;
    });
    if (!run.succeeded && run.output.starts_with("unshare")) GTEST_SKIP() << "no mount namespace here: " << run.output;
    ASSERT_TRUE(run.succeeded) << run.output;
    EXPECT_EQ(run.output.find("No System Info was found"), std::string::npos) << run.output;

    const std::map<std::string, std::string> bodies = testing::SectionBodies(run.output);
    for (const ReportSection& section : ReportSections()) {
      if (!section.reads_smbios) continue;
      const std::string key(section.key);
      ASSERT_TRUE(bodies.count(key)) << key;
      const std::string golden = testing::ReadFile(testing::GoldenPath(c.fixture, key));
      const std::string& body = bodies.at(key);
      // The BIOS and CPU sections print the system's lines before the table's.
      if (section.write == testing::SmbiosWriterOf(key)) {
        EXPECT_EQ(body, golden) << key;
      } else {
        EXPECT_TRUE(body.ends_with(golden)) << key << ":\n" << body;
      }
    }
    const std::string& bios = bodies.at("bios");
    EXPECT_EQ(bios, c.bios_lines + testing::ReadFile(testing::GoldenPath(c.fixture, "bios")));
  }
  // Nothing of the child's mounts is seen here.
  EXPECT_EQ(fs::exists("/sys/firmware/dmi/tables/DMI"), had_table);
}

}  // namespace
}  // namespace korvane
