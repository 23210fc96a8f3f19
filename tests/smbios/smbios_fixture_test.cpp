// Every real table of the test data: loads, indexes what tables.tsv says,
// fills the record lists and survives a round trip through a dump file.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "fakes/test_support.h"
#include "smbios/smbios_reader.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::SmbiosFixture;

// One data line of tables.tsv. n_structures is compared with the structures dmidecode printed and
// walk_entries with the entries the reader indexed; where the two differ, the per-type checks are
// left out.
struct FixtureRow {
  std::string name;
  std::string version;
  uint32_t table_length = 0;
  size_t n_structures = 0;
  size_t walk_entries = 0;
  bool has_end_of_table = false;
  // Keyed by SMBIOS type number. A type missing here is expected to occur zero times.
  std::map<int, int> type_counts;
};

// Parses the rows by column position, so the column order of tables.tsv matters. A file that
// cannot be opened gives no rows, which ListsEveryFixture reports. A number that cannot be parsed
// throws from std::stoul or std::stoi.
std::vector<FixtureRow> ReadTablesTsv() {
  std::ifstream in(SmbiosFixture("tables.tsv"));
  std::vector<FixtureRow> rows;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream cells_in(line);
    // An empty cell between two tabs is kept, but a tab at the end of the line adds no cell: a row
    // whose ninth column is empty has eight cells and is dropped below.
    for (std::string cell; std::getline(cells_in, cell, '\t');) cells.push_back(cell);
    // This also skips blank lines, and it makes the accesses up to cells[8] valid.
    if (cells.size() < 9) continue;
    // The initialisers follow the member order of FixtureRow, so reordering the struct means
    // reordering these. Cells 2 and 3 are major and minor: "2" and "7" give "2.7". Cell 1 is not
    // used.
    FixtureRow row{cells[0],
                   cells[2] + "." + cells[3],
                   static_cast<uint32_t>(std::stoul(cells[4])),
                   std::stoul(cells[5]),
                   std::stoul(cells[6]),
                   cells[7] == "yes",
                   {}};
    // The last column holds type:count pairs separated by blanks: "0:1 4:2" means one structure of
    // type 0 and two of type 4.
    std::stringstream types(cells[8]);
    for (std::string pair; types >> pair;) {
      const size_t colon = pair.find(':');
      row.type_counts[std::stoi(pair.substr(0, colon))] = std::stoi(pair.substr(colon + 1));
    }
    rows.push_back(row);
  }
  return rows;
}

// The record list of every type that has one.
const std::map<int, std::function<size_t(const TSmbiosReader&)>> kRecordListSizes = {
    {2, [](const TSmbiosReader& r) { return r.BaseBoardInfo().size(); }},
    {3, [](const TSmbiosReader& r) { return r.EnclosureInfo().size(); }},
    {4, [](const TSmbiosReader& r) { return r.ProcessorInfo().size(); }},
    {5, [](const TSmbiosReader& r) { return r.MemoryControllerInfo().size(); }},
    {6, [](const TSmbiosReader& r) { return r.MemoryModuleInfo().size(); }},
    {7, [](const TSmbiosReader& r) { return r.CacheInfo().size(); }},
    {8, [](const TSmbiosReader& r) { return r.PortConnectorInfo().size(); }},
    {9, [](const TSmbiosReader& r) { return r.SystemSlotInfo().size(); }},
    {10, [](const TSmbiosReader& r) { return r.OnBoardSystemInfo().size(); }},
    {11, [](const TSmbiosReader& r) { return r.OEMStringsInfo().size(); }},
    {12, [](const TSmbiosReader& r) { return r.SystemConfInfo().size(); }},
    {13, [](const TSmbiosReader& r) { return r.BIOSLanguageInfo().size(); }},
    {14, [](const TSmbiosReader& r) { return r.GroupAssociationsInformation().size(); }},
    {16, [](const TSmbiosReader& r) { return r.PhysicalMemoryArrayInfo().size(); }},
    {17, [](const TSmbiosReader& r) { return r.MemoryDeviceInfo().size(); }},
    {19, [](const TSmbiosReader& r) { return r.MemoryArrayMappedAddressInformation().size(); }},
    {20, [](const TSmbiosReader& r) { return r.MemoryDeviceMappedAddressInformation().size(); }},
    {21, [](const TSmbiosReader& r) { return r.BuiltInPointingDeviceInformation().size(); }},
    {22, [](const TSmbiosReader& r) { return r.BatteryInformation().size(); }},
    {26, [](const TSmbiosReader& r) { return r.VoltageProbeInformation().size(); }},
    {27, [](const TSmbiosReader& r) { return r.CoolingDeviceInformation().size(); }},
    {28, [](const TSmbiosReader& r) { return r.TemperatureProbeInformation().size(); }},
    {29, [](const TSmbiosReader& r) { return r.ElectricalCurrentProbeInformation().size(); }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FixtureRow. Failure messages then show the table's name instead of raw bytes.
void PrintTo(const FixtureRow& row, std::ostream* out) { *out << row.name; }

class SmbiosFixtureTest : public ::testing::TestWithParam<FixtureRow> {};

TEST_P(SmbiosFixtureTest, IndexesEveryStructureAndFillsTheRecordLists) {
  const FixtureRow& row = GetParam();
  const TSmbiosReader reader(SmbiosFixture(row.name + ".smbios"));
  EXPECT_EQ(reader.SmbiosVersion(), row.version);
  EXPECT_EQ(reader.RawSMBIOSData().Length, row.table_length);
  ASSERT_EQ(reader.SMBiosTablesList().size(), row.walk_entries);
  EXPECT_TRUE(reader.BiosInfo().Present());
  EXPECT_TRUE(reader.SysInfo().Present());
  // The broken table's zeroed tail has neither type counts nor a known end.
  if (row.n_structures != row.walk_entries) return;
  // The walk keeps the end-of-table structure as its last entry, so looking at the last entry is
  // enough to tell whether the table has one.
  EXPECT_EQ(reader.SMBiosTablesList().back().Header.TableType == 127, row.has_end_of_table);
  // Runs over each value a type byte can take, so that a type the row does not list is checked to
  // be absent as well.
  for (int type = 0; type < 256; ++type) {
    const auto it = row.type_counts.find(type);
    // Type 127 is expected to count 0 even when the row lists it, because the per-type count
    // leaves out the end-of-table structure although the entry list holds it.
    const int expected = (it == row.type_counts.end() || type == 127) ? 0 : it->second;
    EXPECT_EQ(reader.GetSMBiosTableEntries(static_cast<TSMBiosTablesTypes>(type)), expected) << "type " << type;
    const auto list = kRecordListSizes.find(type);
    // Types 0 and 1 have a single record rather than a list, so they are not in the map; the
    // Present() checks above cover them.
    if (list != kRecordListSizes.end()) {
      EXPECT_EQ(list->second(reader), static_cast<size_t>(expected)) << "type " << type;
    }
  }
}

TEST_P(SmbiosFixtureTest, RoundTripsThroughADumpFileByteForByte) {
  const FixtureRow& row = GetParam();
  const std::string original = SmbiosFixture(row.name + ".smbios");
  const TSmbiosReader reader(original);
  testing::TempDir dir;
  const std::string copy = dir.File("copy.smbios");
  reader.SaveToFile(copy);
  // Compares the whole files, so whatever the dump stores around the table data has to be written
  // back unchanged too.
  EXPECT_EQ(testing::ReadFile(copy), testing::ReadFile(original));
  const TSmbiosReader reloaded(copy);
  EXPECT_EQ(reloaded.RawSMBIOSData().SMBIOSTableData, reader.RawSMBIOSData().SMBIOSTableData);
  EXPECT_EQ(reloaded.RawSMBIOSData().DmiRevision, reader.RawSMBIOSData().DmiRevision);
  // Has to be an ASSERT: the loop indexes both lists with the same i and would read past the
  // shorter one.
  ASSERT_EQ(reloaded.SMBiosTablesList().size(), reader.SMBiosTablesList().size());
  for (size_t i = 0; i < reader.SMBiosTablesList().size(); ++i) {
    EXPECT_EQ(reloaded.SMBiosTablesList()[i].Index, reader.SMBiosTablesList()[i].Index);
  }
}

// dmidecode's own walk of the same table, as printed in NAME.dmidecode.txt:
// "Handle 0x0000, DMI type 0, 24 bytes" per structure, and the BIOS vendor.
TEST_P(SmbiosFixtureTest, IndexAndBiosVendorMatchDmidecode) {
  const FixtureRow& row = GetParam();
  const TSmbiosReader reader(SmbiosFixture(row.name + ".smbios"));
  std::ifstream in(SmbiosFixture(row.name + ".dmidecode.txt"));
  size_t i = 0;
  std::string vendor;
  for (std::string line; std::getline(in, line);) {
    unsigned handle = 0, type = 0, length = 0;
    // sscanf returns 3 only when all three numbers were read, so other lines of the dump fall
    // through to the vendor test. The line "Handle 0x0000, DMI type 0, 24 bytes" gives 0, 0 and
    // 24.
    if (std::sscanf(line.c_str(), "Handle 0x%x, DMI type %u, %u bytes", &handle, &type, &length) == 3) {
      // Stops before the access below when dmidecode lists more structures than the reader
      // indexed.
      ASSERT_LT(i, reader.SMBiosTablesList().size());
      // i moves on here, so the messages below count structures from 1.
      const TSmBiosTableHeader& header = reader.SMBiosTablesList()[i++].Header;
      EXPECT_EQ(header.Handle, handle) << "structure " << i;
      EXPECT_EQ(header.TableType, type) << "structure " << i;
      EXPECT_EQ(header.Length, length) << "structure " << i;
    } else if (vendor.empty() && line.rfind("\tVendor: ", 0) == 0) {
      // 9 is the length of the matched prefix, the tab included. Once vendor has text, later
      // Vendor lines of other structures are ignored.
      vendor = line.substr(9);
    }
  }
  // Catches the opposite case, a dump with fewer structures than expected; a missing dump file
  // leaves i at 0.
  EXPECT_EQ(i, row.n_structures);
  EXPECT_EQ(reader.BiosInfo().FieldString(0x04), vendor);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique:
// two tables called a-b and a.b would both become a_b and clash.
INSTANTIATE_TEST_SUITE_P(RealTables, SmbiosFixtureTest, ::testing::ValuesIn(ReadTablesTsv()),
                         [](const ::testing::TestParamInfo<FixtureRow>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Rows that ReadTablesTsv skips would otherwise just mean fewer tests. The number has to change
// whenever a table is added or removed.
TEST(SmbiosFixtureTableTest, ListsEveryFixture) { EXPECT_EQ(ReadTablesTsv().size(), 22u); }

}  // namespace
}  // namespace korvane
