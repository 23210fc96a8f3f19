/*
 * Checks the network and drive sections line by line against a fake machine. A test first fills
 * the fake sources, then hands a section function to Write, which returns the text as a list of
 * lines; the order matters, because the section reads the sources during that call. Some tests
 * call the functions beneath the sections directly, to see return values and list handling that
 * the printed text hides. Leaving a value out of a fake, or erasing it, stands for something the
 * system could not read.
 */
#include "report/sections/network_drive_sections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/ipv4_text.h"
#include "report/network/network_interfaces.h"
#include "report/section_lines.h"

namespace korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakePlatform;

// value() throws when the text does not parse, so a mistyped address ends the test instead of
// turning into some other address.
Ipv4 Ip(const char* dotted) { return ParseDottedIpv4(dotted).value(); }

// One argument sets two fields: without a broadcast address, broadcast_support is false too, so
// the pair cannot contradict each other.
Ipv4InterfaceAddress Address(const char* ip, const char* mask, std::optional<const char*> broadcast, bool up,
                             bool loopback) {
  Ipv4InterfaceAddress a;
  a.address = Ip(ip);
  a.netmask = Ip(mask);
  if (broadcast) a.broadcast = Ip(*broadcast);
  a.up = up;
  a.broadcast_support = broadcast.has_value();
  a.loopback = loopback;
  return a;
}

class NetworkDriveSectionTest : public ::testing::Test {
 protected:
  // The lines a section body writes.
  std::vector<std::string> Write(const std::function<void(ReportContext&)>& body) {
    // An empty line in the report appears as an empty string in the result, and nothing follows
    // the last line, so the expected lists need no closing empty entry.
    return testing::SplitCrLf(testing::SectionText(body, fake_.platform));
  }

  // Declared first, so it is set up before the other members and torn down after them.
  testing::ScopedReportEnvironment env_;
  testing::TempDir dir_;
  FakePlatform fake_;
};

// --- Network Info ---

TEST_F(NetworkDriveSectionTest, InterfaceBlockShowsEveryLineWithWorkedOutAddresses) {
  fake_.identity->computer_name = "FIFTEEN-CHARS15";
  // The loopback interface has neither a broadcast address nor a hardware address; its labels must
  // still be printed, with nothing after them.
  fake_.network->interfaces = std::vector{
      Address("127.0.0.1", "255.0.0.0", std::nullopt, true, true),
      Address("192.168.1.10", "255.255.255.0", "192.168.1.255", true, false),
  };
  // Hardware addresses are looked up by the interface's IPv4 address. The leading 0x00 shows that
  // each byte is printed as two digits.
  fake_.network->hardware_addresses[Ip("192.168.1.10")] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

  EXPECT_THAT(Write(GetNetInfo),
              ElementsAre("-------------", "Interface: 0", "Name: FIFTEEN-CHARS15", "IP-Address: 127.0.0.1",
                          "MAC Address: ", "Subnet Mask: 255.0.0.0", "Net Address: 127.0.0.0",
                          "Limited Broadcast Address : ", "Directed Broadcast Address: 127.255.255.255",
                          "Interface Up: True", "Broadcast Supported: False", "Loopback Interface: True",
                          "-------------", "Interface: 1", "Name: FIFTEEN-CHARS15", "IP-Address: 192.168.1.10",
                          "MAC Address: 00:1A:2B:3C:4D:5E", "Subnet Mask: 255.255.255.0", "Net Address: 192.168.1.0",
                          "Limited Broadcast Address : 192.168.1.255", "Directed Broadcast Address: 192.168.1.255",
                          "Interface Up: True", "Broadcast Supported: True", "Loopback Interface: False"));
}

TEST_F(NetworkDriveSectionTest, NetworkAndDirectedBroadcastFollowTheMask) {
  struct Case {
    const char *ip, *mask, *net, *directed;
  };
  const Case cases[] = {
      {"192.168.1.10", "255.255.255.0", "192.168.1.0", "192.168.1.255"},
      {"127.0.0.1", "255.0.0.0", "127.0.0.0", "127.255.255.255"},
      {"10.20.30.40", "255.255.240.0", "10.20.16.0", "10.20.31.255"},
      {"172.16.5.4", "255.255.255.252", "172.16.5.4", "172.16.5.7"},
      {"203.0.113.9", "255.255.255.255", "203.0.113.9", "203.0.113.9"},
      {"8.8.8.8", "0.0.0.0", "0.0.0.0", "255.255.255.255"},
  };
  for (const Case& c : cases) {
    fake_.network->interfaces = std::vector{Address(c.ip, c.mask, std::nullopt, true, false)};
    tNetworkInterfaceList list;
    ASSERT_TRUE(ListNetworkInterfaces(*fake_.network, *fake_.identity, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].AddrNet, c.net) << c.ip << "/" << c.mask;
    EXPECT_EQ(list[0].AddrDirectedBroadcast, c.directed) << c.ip << "/" << c.mask;
  }
}

TEST_F(NetworkDriveSectionTest, ListReplacesOldContentAndTellsAnUnreadableListFromAnEmptyOne) {
  // Starts with three stale rows: a failed read must clear them as well as return false, or a
  // caller would print old interfaces.
  tNetworkInterfaceList list(3);
  fake_.network->interfaces = std::nullopt;
  EXPECT_FALSE(ListNetworkInterfaces(*fake_.network, *fake_.identity, list));
  EXPECT_TRUE(list.empty());

  list.resize(2);
  // A list that was read but holds nothing is a success, so only the return value separates it
  // from the failure above.
  fake_.network->interfaces = std::vector<Ipv4InterfaceAddress>{};
  EXPECT_TRUE(ListNetworkInterfaces(*fake_.network, *fake_.identity, list));
  EXPECT_TRUE(list.empty());
}

TEST_F(NetworkDriveSectionTest, UnreadableComputerNameLeavesTheNameEmpty) {
  // This text is the identity source's mark for a name it could not read; the row gets an empty
  // name instead of the mark.
  fake_.identity->computer_name = "(Unknown)";
  fake_.network->interfaces = std::vector{Address("10.0.0.1", "255.0.0.0", "10.255.255.255", true, false)};
  tNetworkInterfaceList list;
  ASSERT_TRUE(ListNetworkInterfaces(*fake_.network, *fake_.identity, list));
  EXPECT_EQ(list.at(0).ComputerName, "");
}

// More than the thirteen interfaces a 1024-byte answer holds: all are listed.
TEST_F(NetworkDriveSectionTest, EveryInterfaceIsListedHoweverMany) {
  std::vector<Ipv4InterfaceAddress> many;
  for (int i = 0; i < 40; ++i) {
    const std::string ip = "10.0." + std::to_string(i) + ".1";
    // Address parses the text at once, so the pointer into ip need not outlive this pass.
    many.push_back(Address(ip.c_str(), "255.255.255.0", std::nullopt, true, false));
  }
  fake_.network->interfaces = many;
  const auto lines = Write(GetNetInfo);
  // Twelve lines make one block, so 40 blocks give 480 lines. The assertion stops the test before
  // the indexing below could run past the end.
  ASSERT_EQ(lines.size(), 40u * 12u);
  // Block 39 starts at 39 * 12 = 468; its number is on the next line and its address two lines
  // further on.
  EXPECT_EQ(lines[39 * 12 + 1], "Interface: 39");
  EXPECT_EQ(lines[39 * 12 + 3], "IP-Address: 10.0.39.1");
}

TEST_F(NetworkDriveSectionTest, NetworkInfoBodyFramesTheBlocks) {
  fake_.network->networked = true;
  fake_.network->online = false;
  fake_.network->dns_servers = {Ip("192.168.1.1"), Ip("9.9.9.9")};
  // The machine's own address is printed with hyphens, unlike the colons used inside an interface
  // block.
  fake_.network->machine_hardware_address = MacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  fake_.network->interfaces = std::vector{Address("10.1.2.3", "255.255.0.0", "10.1.255.255", false, false)};

  const auto lines = Write(WriteNetworkInfoLines);
  ASSERT_EQ(lines.size(), 3u + 12u + 2u);
  EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 3),
              ElementsAre("Networked: True", "On Line: False", "Dns Servers: 192.168.1.1,9.9.9.9"));
  EXPECT_EQ(lines[3], "-------------");
  // The three opening lines are followed by the block, in which the up state has offset 9: 3 + 9 =
  // 12.
  EXPECT_EQ(lines[12], "Interface Up: False");
  EXPECT_THAT(std::vector(lines.end() - 2, lines.end()),
              ElementsAre("------------------", "Other MAC Address: 00-1A-2B-3C-4D-5E"));
}

TEST_F(NetworkDriveSectionTest, WithoutInterfacesOrValuesTheLabelsStandAlone) {
  // An unreadable list and an empty one print the same text here; ListNetworkInterfaces is where
  // they differ.
  for (bool readable : {false, true}) {
    if (readable)
      fake_.network->interfaces = std::vector<Ipv4InterfaceAddress>{};
    else
      fake_.network->interfaces = std::nullopt;
    EXPECT_THAT(Write(WriteNetworkInfoLines), ElementsAre("Networked: False", "On Line: False", "Dns Servers: ",
                                                          "------------------", "Other MAC Address: "));
  }
}

TEST_F(NetworkDriveSectionTest, MacAddressForIpFormatsTheKnownAddressOnly) {
  fake_.network->hardware_addresses[Ip("10.0.0.7")] = {0xAB, 0x00, 0x0C, 0xFF, 0x01, 0x10};
  EXPECT_EQ(MacAddressForIP(*fake_.network, "10.0.0.7"), "AB:00:0C:FF:01:10");
  // An unknown address and a text that is no address both give an empty string, not an error.
  EXPECT_EQ(MacAddressForIP(*fake_.network, "10.0.0.8"), "");
  EXPECT_EQ(MacAddressForIP(*fake_.network, "not an address"), "");
}

// --- Drives Info ---

constexpr uint64_t kMiB = 1048576;

// Fills three separate containers under the same entry, so a test can erase the space or the
// volume and make just that read fail while the drive stays listed. The sizes are bytes, total
// before free.
void AddDrive(testing::FakeDriveSource& drives, const std::string& entry, DriveKind kind, uint64_t total, uint64_t free,
              VolumeInformation volume = {}) {
  drives.drives.push_back({entry, kind});
  drives.space[entry] = {total, free};
  drives.volumes[entry] = volume;
}

TEST_F(NetworkDriveSectionTest, DrivesAreGroupedByKindAndOrderedWithinEachGroup) {
  // Added in mixed order on purpose. The report puts fixed drives first, then CD-ROM, then
  // removable ones, sorted by path within a group; the RAM disk and the remote drive do not appear
  // at all.
  auto& d = *fake_.drives;
  AddDrive(d, "/media/usb", DriveKind::kRemovable, 4 * kMiB, kMiB);
  AddDrive(d, "/home", DriveKind::kFixed, 100 * kMiB, 40 * kMiB, {"home", "ext4", 305419896});
  AddDrive(d, "/media/cdrom", DriveKind::kCdRom, 600 * kMiB, 0, {"DISC", "iso9660", 0});
  AddDrive(d, "/", DriveKind::kFixed, 151200 * kMiB, 51200 * kMiB, {"", "xfs", 1});
  AddDrive(d, "/boot/efi", DriveKind::kFixed, 512 * kMiB, 500 * kMiB);
  AddDrive(d, "/mnt/ram", DriveKind::kRamDisk, kMiB, kMiB);
  AddDrive(d, "/net", DriveKind::kRemote, kMiB, kMiB);

  // Used space is total less free, in MiB: 151200 - 51200 = 100000 for the first drive.
  EXPECT_THAT(Write(GetDriveInformation),
              ElementsAreArray<std::string>({
                  "Fixed Drive: / = Free Space: 51200, Used Space: 100000, Total Space: 151200",
                  "Volume Name: ",
                  "File System Name: xfs",
                  "Hard Disk Serial: 1",
                  "Fixed Drive: /boot/efi = Free Space: 500, Used Space: 12, Total Space: 512",
                  "Volume Name: ",
                  "File System Name: ",
                  "Hard Disk Serial: 0",
                  "Fixed Drive: /home = Free Space: 40, Used Space: 60, Total Space: 100",
                  "Volume Name: home",
                  "File System Name: ext4",
                  "Hard Disk Serial: 305419896",
                  "",
                  "CD-ROM Drive: /media/cdrom = Free Space: 0, Used Space: 600, Total Space: 600",
                  "Volume Name: DISC",
                  "File System Name: iso9660",
                  "Hard Disk Serial: 0",
                  "",
                  "Removable Drive: /media/usb = Free Space: 1, Used Space: 3, Total Space: 4",
                  "Volume Name: ",
                  "File System Name: ",
                  "Hard Disk Serial: 0",
              }));
}

TEST_F(NetworkDriveSectionTest, DriveWhoseSpaceFailsIsLeftOutWithItsEmptyLine) {
  auto& d = *fake_.drives;
  AddDrive(d, "/media/cdrom0", DriveKind::kCdRom, 0, 0);
  d.space.erase("/media/cdrom0");  // no disc
  AddDrive(d, "/media/cdrom1", DriveKind::kCdRom, 2 * kMiB, 0);
  AddDrive(d, "/data", DriveKind::kFixed, kMiB, 0);
  d.space.erase("/data");

  // The empty line before /media/cdrom1 is written even though no fixed drive came out, while
  // /media/cdrom0 adds neither text nor an empty line of its own.
  EXPECT_THAT(Write(GetDriveInformation),
              ElementsAre("", "CD-ROM Drive: /media/cdrom1 = Free Space: 0, Used Space: 2, Total Space: 2",
                          "Volume Name: ", "File System Name: ", "Hard Disk Serial: 0"));
}

TEST_F(NetworkDriveSectionTest, FiguresAreTruncatedToWholeMebibytes) {
  auto& d = *fake_.drives;
  AddDrive(d, "/tiny", DriveKind::kFixed, kMiB - 1, kMiB / 2);
  // In MiB the total is just under 3 and prints as 2, the free space is just over 1 and prints as
  // 1, and the used space is two bytes short of 2 and prints as 1.
  AddDrive(d, "/odd", DriveKind::kFixed, 3 * kMiB - 1, kMiB + 1);
  const auto lines = Write(GetDriveInformation);
  // Four lines for each of two drives; /odd sorts before /tiny, so the second drive starts at
  // index 4.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Fixed Drive: /odd = Free Space: 1, Used Space: 1, Total Space: 2");
  EXPECT_EQ(lines[4], "Fixed Drive: /tiny = Free Space: 0, Used Space: 0, Total Space: 0");
}

TEST_F(NetworkDriveSectionTest, SerialWithTheTopBitSetPrintsUnsigned) {
  // Read as a signed 32-bit number, this serial would print as -559038737.
  AddDrive(*fake_.drives, "/", DriveKind::kFixed, kMiB, 0, {"", "vfat", 0xDEADBEEF});
  const auto lines = Write(GetDriveInformation);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "Hard Disk Serial: 3735928559");
}

TEST_F(NetworkDriveSectionTest, UnreadableVolumeInformationGivesEmptyTextsAndZero) {
  AddDrive(*fake_.drives, "/", DriveKind::kFixed, kMiB, 0);
  // The space entry stays, so the drive is still reported and only its volume details are missing.
  fake_.drives->volumes.clear();
  const auto lines = Write(GetDriveInformation);
  EXPECT_THAT(std::vector(lines.begin() + 1, lines.end()),
              ElementsAre("Volume Name: ", "File System Name: ", "Hard Disk Serial: 0"));
}

TEST_F(NetworkDriveSectionTest, ListDrivesOfTypeAppendsSortedWithoutClearing) {
  auto& d = *fake_.drives;
  AddDrive(d, "/b", DriveKind::kFixed, 0, 0);
  AddDrive(d, "/c", DriveKind::kRemovable, 0, 0);
  AddDrive(d, "/a", DriveKind::kFixed, 0, 0);
  // /z sorts after the new entries yet must stay in front: only the appended part is sorted, and
  // what the caller already had is not touched.
  std::vector<std::string> drives = {"/z"};
  ListDrivesOfType(d, static_cast<int32_t>(DriveKind::kFixed), drives);
  EXPECT_THAT(drives, ElementsAre("/z", "/a", "/b"));
}

TEST_F(NetworkDriveSectionTest, DriveSpaceZeroesTheFiguresWhenItFails) {
  // Starting from 7 shows that the function writes zeros itself and does not leave the caller's
  // old figures standing.
  int64_t free_space = 7, used_space = 7, total_space = 7;
  EXPECT_FALSE(DriveSpace(*fake_.drives, "/missing", free_space, used_space, total_space));
  EXPECT_EQ(free_space + used_space + total_space, 0);
}

}  // namespace
}  // namespace korvane
