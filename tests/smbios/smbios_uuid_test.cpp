// The canonical system UUID: the byte order rule of SMBIOS 2.6, the two
// values that mean "none", and every real table against dmidecode.

#include "smbios/smbios_uuid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

constexpr SmbiosUuidBytes kStored = {0x77, 0xEF, 0xFD, 0xA9, 0x68, 0xA3, 0x14, 0xD8,
                                     0xAC, 0xAF, 0x34, 0x5A, 0x60, 0x3A, 0xC1, 0x9B};

TEST(SmbiosUuidTest, ByteOrderFollowsTheTablesVersion) {
  const struct {
    const char* version;
    const char* canonical;
  } kCases[] = {
      {"2.6", "a9fdef77-a368-d814-acaf-345a603ac19b"},  {"3.0", "a9fdef77-a368-d814-acaf-345a603ac19b"},
      {"2.10", "a9fdef77-a368-d814-acaf-345a603ac19b"},  // a number, not text: later than 2.6
      {"2.5", "77effda9-68a3-14d8-acaf-345a603ac19b"},  {"", "77effda9-68a3-14d8-acaf-345a603ac19b"},
  };
  for (const auto& c : kCases) EXPECT_EQ(CanonicalSmbiosUuid(kStored, c.version), c.canonical) << c.version;
  EXPECT_EQ(StoredUuidHex(kStored), "77EFFDA968A314D8ACAF345A603AC19B");
}

TEST(SmbiosUuidTest, NotPresentAndNotSettableAreNone) {
  SmbiosUuidBytes bytes{};
  EXPECT_EQ(CanonicalSmbiosUuid(bytes, "3.2"), std::nullopt);
  bytes.fill(0xFF);
  EXPECT_EQ(CanonicalSmbiosUuid(bytes, "3.2"), std::nullopt);
  bytes[15] = 0xFE;  // one byte off is a UUID
  EXPECT_EQ(CanonicalSmbiosUuid(bytes, "2.4"), "ffffffff-ffff-ffff-ffff-fffffffffffe");
}

// dmidecode's "UUID:" line of the table's System Information, or nullopt
// when it says there is none (or prints no UUID).
std::optional<std::string> DmidecodeUuid(const std::string& dump) {
  const size_t at = dump.find("\tUUID: ");
  if (at == std::string::npos) return std::nullopt;
  const size_t from = at + 7;
  const std::string value = dump.substr(from, dump.find('\n', from) - from);
  if (value == "Not Present" || value == "Not Settable") return std::nullopt;
  return value;
}

TEST(SmbiosUuidTest, EveryRealTableGivesDmidecodesUuid) {
  const auto names = testing::SmbiosFixtureNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const TSmbiosReader reader(testing::SmbiosFixturePath(name));
    const auto stored = reader.SysInfo().UUID();
    const std::optional<std::string> ours =
        stored ? CanonicalSmbiosUuid(*stored, reader.SmbiosVersion()) : std::nullopt;
    const std::string dump =
        testing::ReadFile(std::string(KORVANE_FIXTURES_DIR) + "/smbios/" + name + ".dmidecode.txt");
    EXPECT_EQ(ours, DmidecodeUuid(dump)) << name << " (SMBIOS " << reader.SmbiosVersion() << ")";
  }
}

}  // namespace
}  // namespace korvane
