// Physical disks from an injected sysfs tree (NVMe, SATA and USB disks beside
// loop, zram and mapper devices), the health logs decoded from their bytes,
// and the live machine's disks against lsblk.

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "platform/linux/child_process.h"
#include "platform/linux/storage/disk_health_linux.h"
#include "platform/disk_health_logs.h"
#include "platform/linux/storage/storage_devices_linux.h"
#include "platform/linux/storage/storage_transport_linux.h"
#include "platform/linux/sysfs_tree.h"

namespace korvane {
namespace {

using testing::SysfsTree;

// Checks the Linux disk listing, the transport rules and the health decoders. BuildMachine writes
// a tree, and LinuxStorageDeviceSource walks it with an injected health reader, which stores its
// arguments as HealthCall entries so that the test can compare them with the listed disks. The
// decoder tests need no device: they fill byte vectors at chosen offsets and look at the decoded
// values. The two tests at the end use the real machine and skip themselves where it lacks what
// they need.
struct HealthCall {
  StorageTransport transport;
  std::string node;
  std::string controller;
};

// A machine with an NVMe disk, a SATA disk with a udev record, a USB stick,
// and the block devices that are no disks.
void BuildMachine(const SysfsTree& t) {
  // The blanks and line ends in the identity files are deliberate: the test expects these texts
  // trimmed.
  const std::string nvme = "sys/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0";
  t.Write(nvme + "/model", "Samsung SSD 970 EVO Plus 1TB            \n");
  t.Write(nvme + "/serial", "S4EWNX0N123456      \n");
  t.Write(nvme + "/firmware_rev", "2B2QEXM7\n");
  // Sizes in sysfs count 512-byte units, whatever the sector size of the disk. This one gives
  // 1953525168 * 512 = 1000204886016 bytes.
  t.Write(nvme + "/nvme0n1/size", "1953525168\n");
  t.Write(nvme + "/nvme0n1/dev", "259:0\n");
  t.Write(nvme + "/nvme0n1/wwid", "eui.0025385b91b2c3d4\n");
  t.Write(nvme + "/nvme0n1/removable", "0\n");
  t.Write(nvme + "/nvme0n1/queue/logical_block_size", "512\n");
  t.Write(nvme + "/nvme0n1/queue/physical_block_size", "512\n");
  t.Write(nvme + "/nvme0n1/queue/rotational", "0\n");
  // A target that starts with "../" is stored as given and resolves from the folder holding the
  // link. From nvme0/nvme0n1, two steps up is nvme, so this ends at nvme/nvme0, the controller the
  // test expects as /dev/nvme0.
  t.Link(nvme + "/nvme0n1/device", "../../nvme0");
  // The entry under sys/block is a link, as on a real system. The bus can be told from the path it
  // resolves to, not from the short path.
  t.Link("sys/block/nvme0n1", nvme + "/nvme0n1");

  const std::string sata = "sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0";
  t.Write(sata + "/vendor", "ATA     \n");
  // The SCSI model field holds 16 characters, so the name is cut here. The udev record below has
  // the longer form, which lets the test tell which of the two was taken.
  t.Write(sata + "/model", "ST2000DM008-2FR1\n");
  t.Write(sata + "/rev", "0001\n");
  t.Write(sata + "/block/sda/size", "3907029168\n");
  t.Write(sata + "/block/sda/dev", "8:0\n");
  t.Write(sata + "/block/sda/removable", "0\n");
  t.Write(sata + "/block/sda/queue/logical_block_size", "512\n");
  // Differs from the logical size, so that mixing up the two fields would show.
  t.Write(sata + "/block/sda/queue/physical_block_size", "4096\n");
  t.Write(sata + "/block/sda/queue/rotational", "1\n");
  t.Link(sata + "/block/sda/device", "../../../0:0:0:0");
  t.Link("sys/block/sda", sata + "/block/sda");
  // The record is named after the block device number: b plus the 8:0 written to the dev file.
  // Serial and WWN of this disk stand nowhere else in the tree.
  t.Write("run/udev/data/b8:0",
          "S:disk/by-id/ata-ST2000DM008\nE:ID_SERIAL_SHORT=ZFL1ABCD\nE:ID_WWN=0x5000c500b1c2d3e4\n"
          "E:ID_MODEL=ST2000DM008-2FR102\n");

  // Below the USB part this path has the same host and target folders as the SATA disk, so the
  // transport has to come from the bus above them.
  const std::string usb = "sys/devices/pci0000:00/0000:00:14.0/usb2/2-3/2-3:1.0/host6/target6:0:0/6:0:0:0";
  t.Write(usb + "/vendor", "SanDisk \n");
  t.Write(usb + "/model", "Ultra           \n");
  t.Write(usb + "/rev", "1.00\n");
  t.Write(usb + "/block/sdb/size", "60063744\n");
  // No record b8:16 is written, which leaves this disk without serial and WWN. Its sector size
  // files are left out too.
  t.Write(usb + "/block/sdb/dev", "8:16\n");
  t.Write(usb + "/block/sdb/removable", "1\n");
  t.Write(usb + "/block/sdb/queue/rotational", "1\n");  // what USB bridges often claim
  t.Link(usb + "/block/sdb/device", "../../../6:0:0:0");
  t.Link("sys/block/sdb", usb + "/block/sdb");

  // A multipath head: its device is the subsystem, which lists the
  // controller; the controller's own path to the namespace is no disk.
  const std::string subsys = "sys/devices/virtual/nvme-subsys/nvme-subsys1";
  t.Write(subsys + "/model", "WD_BLACK SN850X 2000GB\n");
  // An empty folder is enough: its name is what leads from the subsystem to the controller node
  // /dev/nvme1.
  t.Folder(subsys + "/nvme1");
  t.Write(subsys + "/nvme1n1/size", "3907029168\n");
  t.Link(subsys + "/nvme1n1/device", "../../nvme-subsys1");
  t.Link("sys/block/nvme1n1", subsys + "/nvme1n1");
  // Has the same size as nvme1n1. If it were listed as well, one namespace would appear as two
  // disks and the count of four would fail.
  t.Write(nvme + "/nvme1c1n1/size", "3907029168\n");
  t.Link("sys/block/nvme1c1n1", nvme + "/nvme1c1n1");

  // No disks: a loop device, zram and a mapper device (none with a device
  // behind it), and an optical drive.
  for (const char* name : {"loop0", "zram0", "dm-0"}) {
    // The size is not zero, so these devices cannot be left out merely for being empty.
    t.Write(std::string("sys/devices/virtual/block/") + name + "/size", "100\n");
    t.Link(std::string("sys/block/") + name, std::string("sys/devices/virtual/block/") + name);
  }
  t.Write("sys/devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0/size", "0\n");
  // Unlike the three devices above, the optical drive does have a device link, so a missing link
  // cannot be what keeps it out of the list.
  t.Link("sys/devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0/device", "../../../1:0:0:0");
  t.Link("sys/block/sr0", "sys/devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0");
}

// Four of the nine entries under sys/block must remain. The test reads them by position, so it
// also fixes their order by name, which a directory walk alone does not promise.
TEST(LinuxStorageDeviceSourceTest, ListsThePhysicalDisksWithTheirIdentity) {
  SysfsTree t;
  BuildMachine(t);
  std::vector<HealthCall> calls;
  // The first two paths point into the tree. The third is just a prefix for node names here, since
  // the injected reader opens nothing.
  const LinuxStorageDeviceSource source(
      {t.Path("sys/block"), t.Path("run/udev/data"), "/dev"},
      [&](StorageTransport transport, const std::string& node, const std::string& controller) {
        calls.push_back({transport, node, controller});
        StorageHealth health;
        // This reading serves as a marker: finding it on sda further down proves that the reader's
        // answer reaches the listed disk.
        health.reading = HealthReading::kNeedsRights;
        return health;
      });
  const DeviceList<StorageDevice> list = source.StorageDevices();
  ASSERT_EQ(list.state, DeviceListState::kListed);
  // Has to stop the test on failure, because the lines below index the list.
  ASSERT_EQ(list.items.size(), 4u);

  const StorageDevice& nvme = list.items[0];
  EXPECT_EQ(nvme.name, "nvme0n1");
  EXPECT_EQ(nvme.transport, StorageTransport::kNvme);
  EXPECT_EQ(nvme.model, "Samsung SSD 970 EVO Plus 1TB");
  EXPECT_EQ(nvme.serial, "S4EWNX0N123456");
  EXPECT_EQ(nvme.firmware, "2B2QEXM7");
  // The ULL suffix makes this a 64-bit product; in 32 bits it would overflow.
  EXPECT_EQ(nvme.size_bytes, 1953525168ULL * 512);
  EXPECT_EQ(nvme.wwn, "eui.0025385b91b2c3d4");
  EXPECT_EQ(nvme.rotational, false);
  EXPECT_EQ(nvme.removable, false);

  const StorageDevice& head = list.items[1];
  EXPECT_EQ(head.name, "nvme1n1");
  EXPECT_EQ(head.transport, StorageTransport::kNvme);
  EXPECT_EQ(head.model, "WD_BLACK SN850X 2000GB");

  const StorageDevice& sata = list.items[2];
  EXPECT_EQ(sata.name, "sda");
  EXPECT_EQ(sata.transport, StorageTransport::kSata);
  EXPECT_EQ(sata.vendor, "ATA");
  EXPECT_EQ(sata.model, "ST2000DM008-2FR1");  // sysfs before udev
  EXPECT_EQ(sata.serial, "ZFL1ABCD");         // only udev knows it
  EXPECT_EQ(sata.firmware, "0001");
  EXPECT_EQ(sata.wwn, "0x5000c500b1c2d3e4");
  EXPECT_EQ(sata.logical_sector_bytes, 512u);
  EXPECT_EQ(sata.physical_sector_bytes, 4096u);
  EXPECT_EQ(sata.rotational, true);

  const StorageDevice& usb = list.items[3];
  EXPECT_EQ(usb.name, "sdb");
  EXPECT_EQ(usb.transport, StorageTransport::kUsb);
  EXPECT_EQ(usb.removable, true);
  EXPECT_FALSE(usb.serial.has_value());  // no udev record, nothing invented
  EXPECT_FALSE(usb.wwn.has_value());
  // A sector size that sysfs does not give stays unknown instead of being taken as 512.
  EXPECT_FALSE(usb.logical_sector_bytes.has_value());

  // One health call for each listed disk, in list order. A call for a skipped device would raise
  // the count.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].node, "/dev/nvme0n1");
  EXPECT_EQ(calls[0].controller, "/dev/nvme0");
  EXPECT_EQ(calls[1].controller, "/dev/nvme1");
  EXPECT_EQ(calls[2].node, "/dev/sda");
  // A SATA disk has no controller node of its own, so the reader gets an empty text.
  EXPECT_EQ(calls[2].controller, "");
  EXPECT_EQ(list.items[2].health.reading, HealthReading::kNeedsRights);

  // A block folder that is missing must be told apart from a machine without disks, so the state
  // is unreadable and not an empty listed one. No disk is reached, hence no reader is needed.
  const DeviceList<StorageDevice> none =
      LinuxStorageDeviceSource({t.Path("missing"), t.Path("run/udev/data"), "/dev"}, nullptr).StorageDevices();
  EXPECT_EQ(none.state, DeviceListState::kUnreadable);
}

TEST(StorageTransportTest, TheBusOnTheDevicePathNamesTheTransport) {
  // Several rows end in the same host and target folders and differ further up: ata3 gives SATA,
  // usb2 USB, end_device-0:0 SAS and session1 iSCSI. Virtio appears twice: a disk directly below
  // it is kVirtio, while one behind a SCSI host is kScsi. Loop devices match no bus and stay
  // unknown.
  const struct {
    const char* path;
    StorageTransport transport;
  } cases[] = {
      {"/sys/devices/pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sda/", StorageTransport::kSata},
      {"/sys/devices/pci0000:00/0000:00:14.0/usb2/2-3/2-3:1.0/host6/target6:0:0/6:0:0:0/block/sdb/",
       StorageTransport::kUsb},
      {"/sys/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1/", StorageTransport::kNvme},
      {"/sys/devices/virtual/nvme-subsys/nvme-subsys0/nvme0n1/", StorageTransport::kNvme},
      {"/sys/devices/platform/fe320000.mmc/mmc_host/mmc0/mmc0:0001/block/mmcblk0/", StorageTransport::kMmc},
      {"/sys/devices/pci0000:00/0000:00:02.0/virtio1/block/vda/", StorageTransport::kVirtio},
      {"/sys/devices/pci0000:00/0000:00:05.0/virtio2/host0/target0:0:0/0:0:0:0/block/sda/", StorageTransport::kScsi},
      {"/sys/devices/pci0000:00/0000:02:00.0/host0/port-0:0/end_device-0:0/target0:0:0/0:0:0:0/block/sda/",
       StorageTransport::kSas},
      {"/sys/devices/platform/host5/session1/target5:0:0/5:0:0:0/block/sdc/", StorageTransport::kIscsi},
      {"/sys/devices/vbd-51712/block/xvda/", StorageTransport::kXen},
      {"/sys/devices/virtual/block/loop0/", StorageTransport::kUnknown},
  };
  // Prints the path on failure, as the rows have no names.
  for (const auto& c : cases) EXPECT_EQ(TransportFromDevicePath(c.path), c.transport) << c.path;
}

TEST(DiskHealthLogTest, NvmeHealthLogDecodes) {
  // A full log page. Bytes not set below stay zero, so the wide counters need just their low bytes
  // written.
  std::vector<uint8_t> page(512, 0);
  page[0] = 0x04;  // reliability degraded
  // The temperature is a 16-bit number with the low byte first: 0x3B + 0x01 * 256 = 315, and 315 -
  // 273 = 42.
  page[1] = 0x3B;  // 315 K = 42 °C
  page[2] = 0x01;
  page[3] = 100;
  page[4] = 10;
  page[5] = 3;
  // The counters set from here on are 16 bytes wide, low byte first.
  page[32] = 0x10;  // data units read: 0x2710 = 10000
  page[33] = 0x27;
  // Byte 8 of the counter stands for 2^64, one more than 64 bits can hold. Dropping the upper half
  // would report 0 units written, hence the expected UINT64_MAX.
  page[48 + 8] = 1;  // data units written: past 64 bits, saturates
  page[112] = 42;    // power cycles
  page[128] = 0xE8;  // power-on hours 1000
  page[129] = 0x03;
  page[144] = 7;  // unsafe shutdowns
  page[160] = 2;  // media errors
  StorageHealth health;
  DecodeNvmeHealthLog(page, health);
  EXPECT_EQ(health.critical_warning, 0x04);
  // The page has no separate verdict: it follows from the warning byte, where 0x04 means not
  // passed.
  EXPECT_EQ(health.passed, false);
  EXPECT_EQ(health.temperature_celsius, 42);
  EXPECT_EQ(health.available_spare, 100);
  EXPECT_EQ(health.available_spare_threshold, 10);
  EXPECT_EQ(health.percentage_used, 3);
  EXPECT_EQ(health.data_units_read, 10000u);
  EXPECT_EQ(health.data_units_written, UINT64_MAX);
  EXPECT_EQ(health.power_cycles, 42u);
  EXPECT_EQ(health.power_on_hours, 1000u);
  EXPECT_EQ(health.unsafe_shutdowns, 7u);
  EXPECT_EQ(health.media_errors, 2u);

  StorageHealth short_page;
  // The first 100 bytes do contain the warning byte, yet nothing may be taken from them: a short
  // page is refused as a whole, so no half-filled health results.
  DecodeNvmeHealthLog(std::span<const uint8_t>(page).first(100), short_page);
  EXPECT_FALSE(short_page.passed.has_value());
  EXPECT_FALSE(short_page.critical_warning.has_value());
}

TEST(DiskHealthLogTest, AtaSmartAttributesDecode) {
  std::vector<uint8_t> page(512, 0);
  // Writes one entry of the attribute table. Raw values are up to six bytes, low byte first; bytes
  // not given stay zero.
  const auto attribute = [&](size_t slot, uint8_t id, std::initializer_list<uint8_t> raw) {
    // The table starts at byte 2 and an entry takes 12 bytes, with the id first and the raw value
    // from its byte 5. Slot 1 thus starts at 14 and its raw value at 19.
    const size_t at = 2 + slot * 12;
    page[at] = id;
    size_t i = at + 5;
    for (const uint8_t b : raw) page[i++] = b;
  };
  attribute(0, 5, {8, 0, 0, 0, 0, 0});              // reallocated
  // 0x10 + 0x27 * 256 = 10000. Reading all six bytes as one number would mix in 0x55 and 0x66 and
  // give an absurd count of hours.
  attribute(1, 9, {0x10, 0x27, 0, 0, 0x55, 0x66});  // 10000 hours, vendor bytes above
  // 0x2C + 0x01 * 256 = 44 + 256 = 300.
  attribute(2, 12, {0x2C, 0x01});                   // 300 cycles
  attribute(3, 194, {36, 0, 18, 0, 50, 0});         // 36 °C, then min and max
  attribute(4, 197, {1});
  attribute(5, 198, {0});
  // Placed after 194 on purpose: a decoder that let the last temperature win would report 40
  // instead of 36.
  attribute(6, 190, {40});  // airflow temperature: 194 wins
  StorageHealth health;
  DecodeAtaSmartAttributes(page, health);
  EXPECT_EQ(health.reallocated_sectors, 8u);
  EXPECT_EQ(health.power_on_hours, 10000u);
  EXPECT_EQ(health.power_cycles, 300u);
  EXPECT_EQ(health.temperature_celsius, 36);
  EXPECT_EQ(health.pending_sectors, 1u);
  EXPECT_EQ(health.uncorrectable_sectors, 0u);
  EXPECT_FALSE(health.media_errors.has_value());
}

TEST(DiskHealthLogTest, RegistersComeFromTheAtaReturnDescriptor) {
  // Descriptor sense data: a descriptor of another kind, then the ATA status
  // return descriptor with the given count, LBA mid and high.
  const auto sense = [](uint8_t count, uint8_t mid, uint8_t high) {
    // An 8-byte header whose last byte gives the length that follows, 4 + 14 = 18. The first
    // descriptor has type 0x02 and 2 more bytes, 4 in all, so the decoder has to step over it by
    // its length to find the next one at byte 12.
    std::vector<uint8_t> s = {0x72, 0x01, 0x00, 0x1D, 0, 0, 0, 4 + 14, 0x02, 0x02, 0, 0};
    // Type 0x09 with 0x0C = 12 bytes after the first two, 14 in all. Count, mid and high sit at
    // its bytes 5, 9 and 11, which are bytes 17, 21 and 23 of the whole sense data.
    const std::vector<uint8_t> ata = {0x09, 0x0C, 0, 0, 0, count, 0, 0, 0, mid, 0, high, 0, 0x50};
    s.insert(s.end(), ata.begin(), ata.end());
    return s;
  };
  // SMART RETURN STATUS answers through LBA mid and high: 4F and C2 mean healthy, F4 and 2C mean a
  // threshold was exceeded. Other values give no verdict, which must not be read as a failing
  // disk.
  EXPECT_EQ(SmartStatusFromSense(sense(0, 0x4F, 0xC2)), true);
  EXPECT_EQ(SmartStatusFromSense(sense(0, 0xF4, 0x2C)), false);
  EXPECT_EQ(SmartStatusFromSense(sense(0, 0x00, 0x00)), std::nullopt);
  EXPECT_EQ(SectorCountFromSense(sense(0xFF, 0, 0)), 0xFF);
  EXPECT_EQ(SectorCountFromSense(sense(0x00, 0, 0)), 0x00);
  std::vector<uint8_t> fixed_format = sense(0, 0x4F, 0xC2);
  // 0x70 marks fixed-format sense data. All other bytes stay intact, so the response code alone
  // must lead to the refusal.
  fixed_format[0] = 0x70;
  EXPECT_EQ(SmartStatusFromSense(fixed_format), std::nullopt);
  std::vector<uint8_t> cut = sense(0, 0x4F, 0xC2);
  // The descriptor starts at byte 12 and needs to reach byte 26, but the data now ends at 20,
  // while the header still claims 18 more bytes. The decoder must go by the real size, or it would
  // read LBA mid at byte 21, past the end.
  cut.resize(20);  // the descriptor runs past the data
  EXPECT_EQ(SmartStatusFromSense(cut), std::nullopt);
}

// The live machine: every disk lsblk shows (but the virtual ones) with the
// same size.
TEST(LinuxStorageDeviceSourceTest, LiveDisksMatchLsblk) {
  // Sizes in bytes, no partitions and no heading, so that a line splits into exactly the three
  // words read below.
  const std::optional<std::string> lsblk = testing::CommandOutput({"lsblk", "-b", "-d", "-n", "-o", "NAME,SIZE,TYPE"});
  if (!lsblk) GTEST_SKIP() << "lsblk cannot run here";
  std::map<std::string, uint64_t> expected;
  std::istringstream lines(*lsblk);
  for (std::string name, size, type; lines >> name >> size >> type;) {
    // The type alone is not enough: lsblk also calls a zram device a disk, so virtual names are
    // dropped as well.
    if (type == "disk" && !IsVirtualBlockName(name)) expected[name] = std::stoull(size);
  }
  const DeviceList<StorageDevice> list =
      LinuxStorageDeviceSource({}, [](StorageTransport, const std::string&, const std::string&) {
        return StorageHealth{};
      }).StorageDevices();
  std::map<std::string, uint64_t> listed;
  // Maps make the comparison independent of order. A size the source could not read becomes 0 and
  // so differs from the size lsblk reports for a real disk.
  for (const StorageDevice& disk : list.items) listed[disk.name] = disk.size_bytes.value_or(0);
  EXPECT_EQ(listed, expected);
}

// Health needs rights: an unprivileged user is told so, and the disk's
// identity does not depend on it.
TEST(DiskHealthTest, WithoutRightsHealthSaysSo) {
  const DeviceList<StorageDevice> disks =
      LinuxStorageDeviceSource({}, [](StorageTransport, const std::string&, const std::string&) {
        return StorageHealth{};
      }).StorageDevices();
  if (disks.items.empty()) GTEST_SKIP() << "this machine shows no physical disk";
  const std::string node = "/dev/" + disks.items.front().name;
  if (access(node.c_str(), F_OK) != 0) GTEST_SKIP() << node << " does not exist here";
  // A user who may read the node, say through a group, would get past the refusal this test is
  // about. Root goes on, since the child gives up its rights first.
  if (geteuid() != 0 && access(node.c_str(), R_OK) == 0) GTEST_SKIP() << "this user may open " << node;
  // Rights given up this way cannot be regained, so it happens in a child process and the tests
  // that follow keep theirs.
  const testing::ChildResult result = testing::RunInChild([&] {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) {
      return std::string("cannot drop rights");
    }
    const StorageHealth health = ReadDiskHealth(StorageTransport::kSata, node, "");
    // The reading crosses the process border as text, so the enum value is sent as its number.
    return std::to_string(static_cast<int>(health.reading));
  });
  ASSERT_TRUE(result.succeeded) << result.output;
  // If the child could not drop its rights, its message stands here instead of the number and the
  // comparison fails with that text.
  EXPECT_EQ(result.output, std::to_string(static_cast<int>(HealthReading::kNeedsRights)));
}

}  // namespace
}  // namespace korvane
