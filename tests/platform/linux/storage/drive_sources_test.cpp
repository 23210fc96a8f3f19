/*
 * The path from a mount table to what is known of a volume is checked here step by step. Mount
 * lines are parsed into entries, entries are reduced to volumes on block devices, and a device
 * number then leads to a drive kind through sysfs or to a name through udev's links. The serial is
 * worked out separately, from a file system's type and UUID text. Sysfs is imitated in temporary
 * folders, while tests that need real device nodes borrow loop nodes and skip when there are none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "fakes/test_support.h"
#include "platform/linux/storage/block_device_kind_linux.h"
#include "platform/linux/storage/mount_table_linux.h"
#include "platform/linux/storage/mounted_volumes_linux.h"
#include "platform/linux/storage/udev_links_linux.h"
#include "platform/linux/storage/volume_serial_linux.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::TempDir;
using testing::WriteFile;

TEST(MountTableTest, ParsesFieldsOptionalTagsAndEscapes) {
  // The optional tags before the lone "-" vary in number: two in the first line, none in the
  // others, so the fields after it must be found by the separator and not by position. \040 and
  // \134 are octal escapes for a space and a backslash. The last two lines have no separator and
  // are dropped, leaving three entries.
  const char* mountinfo =
      "27 1 254:0 / / rw,relatime shared:1 master:2 - ext4 /dev/vda rw\n"
      "46 27 7:3 / /mnt/My\\040Disk\\134x rw,relatime - vfat /dev/loop3 rw\n"
      "50 27 0:52 / /run rw - tmpfs tmpfs rw\n"
      "broken line\n"
      "51 27 0:53 / /srv rw no-separator\n";
  const auto entries = ParseMountInfo(mountinfo);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].device, makedev(254, 0));
  EXPECT_EQ(entries[0].mount_point, "/");
  EXPECT_EQ(entries[0].fs_type, "ext4");
  EXPECT_EQ(entries[0].source, "/dev/vda");
  EXPECT_EQ(entries[1].mount_point, "/mnt/My Disk\\x");
  EXPECT_EQ(entries[2].fs_type, "tmpfs");
}

// Needs a block device node anyone may stat; loop nodes are on every Linux.
std::optional<dev_t> LoopNode(const char* path) {
  struct stat node {};
  if (stat(path, &node) != 0 || !S_ISBLK(node.st_mode)) return std::nullopt;
  // st_rdev is the device the node stands for; st_dev would be the file system that holds the node
  // itself.
  return node.st_rdev;
}

TEST(MountedVolumesTest, BlockDevicesOnceAtTheirFirstMountPseudoAndNetworkNever) {
  const auto loop0 = LoopNode("/dev/loop0");
  const auto loop1 = LoopNode("/dev/loop1");
  if (!loop0 || !loop1) GTEST_SKIP() << "no /dev/loop0 and /dev/loop1 block nodes to mount from";
  TempDir sys;
  // A source without a node (such as "/dev/root"): sysfs must know the number instead.
  fs::create_directories(sys.path() + "/dev/block/8:1");
  // Eight mounts must shrink to three volumes. The root's source has no node, so its own number
  // 8:1 counts because sysfs has an entry for it. The btrfs mount shows 0:42, so its device has to
  // come from the /dev/loop1 node. For /gone neither way leads to a device.
  const std::vector<MountEntry> mounts = {
      {makedev(0, 40), "/proc", "proc", "proc"},
      {makedev(8, 1), "/", "ext4", "/dev/korvane-test-no-such-node"},
      {makedev(0, 41), "/tmp", "tmpfs", "tmpfs"},
      {*loop0, "/mnt/b", "ext4", "/dev/loop0"},
      {makedev(0, 42), "/home", "btrfs", "/dev/loop1"},  // btrfs: anonymous st_dev
      {*loop0, "/mnt/a", "ext4", "/dev/loop0"},          // bind mount of the same volume
      {makedev(0, 43), "/net", "nfs4", "server:/export"},
      {makedev(9, 9), "/gone", "ext4", "/dev/nonexistent"},  // unknown to sysfs
  };
  const auto volumes = MountedBlockVolumes(mounts, sys.path());
  // Volumes keep the order of the mount table. /mnt/b comes before /mnt/a there, so it is the
  // mount that stands for loop0, and the later one is dropped.
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(volumes[0].mount.mount_point, "/");
  EXPECT_EQ(volumes[0].device, makedev(8, 1));
  EXPECT_EQ(volumes[1].mount.mount_point, "/mnt/b");
  EXPECT_EQ(volumes[1].device, *loop0);
  EXPECT_EQ(volumes[2].mount.mount_point, "/home");
  EXPECT_EQ(volumes[2].device, *loop1);
}

// A small sysfs: /sys/dev/block/M:m links into /sys/devices as the kernel lays it out.
class FakeSysfs {
 public:
  // The device path must be relative, since joining an absolute one would replace the temporary
  // root. Without a SCSI type no device/type file is made, as for the mmc and virtual disks below.
  void AddDisk(const std::string& device_path, const std::string& numbers, const std::string& removable,
               const std::string& scsi_type = "") {
    const fs::path disk = fs::path(dir_.path()) / "devices" / device_path;
    fs::create_directories(disk);
    WriteFile((disk / "removable").string(), removable + "\n");
    if (!scsi_type.empty()) {
      fs::create_directories(disk / "device");
      WriteFile((disk / "device/type").string(), scsi_type + "\n");
    }
    Link(disk, numbers);
  }
  // A partition gets no "removable" file of its own, so its kind can only be learned from the disk
  // folder above it.
  void AddPartition(const std::string& device_path, const std::string& numbers) {
    const fs::path part = fs::path(dir_.path()) / "devices" / device_path;
    fs::create_directories(part);
    WriteFile((part / "partition").string(), "1\n");
    Link(part, numbers);
  }
  const std::string& root() const { return dir_.path(); }

 private:
  // The link is relative, as in the real sysfs: 8:0 becomes ../../devices/ followed by the disk's
  // path. Its target therefore shows the bus the disk hangs on, and going up from a partition
  // reaches its disk.
  void Link(const fs::path& target, const std::string& numbers) {
    fs::create_directories(fs::path(dir_.path()) / "dev/block");
    fs::create_symlink(fs::relative(target, fs::path(dir_.path()) / "dev/block"),
                       fs::path(dir_.path()) / "dev/block" / numbers);
  }
  TempDir dir_;
};

TEST(BlockDeviceKindTest, KindsFromSysfs) {
  FakeSysfs sys;
  sys.AddDisk("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", "8:0", "0", "0");
  sys.AddPartition("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda2", "8:2");
  // This drive also says it is removable, but SCSI type 5 marks a CD or DVD drive and must win.
  sys.AddDisk("pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0", "11:0", "1", "5");
  // A USB disk often reports removable 0, as here. The usb part of its path has to make it a
  // removable drive, and its partition sdb1 with it.
  sys.AddDisk("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", "8:16", "0", "0");
  sys.AddPartition("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb/sdb1", "8:17");
  sys.AddDisk("pci0000:00/0000:00:1c.0/mmc0/mmc0:0001/block/mmcblk0", "179:0", "1");
  // These three virtual devices have the same attributes and differ only in name and number, yet
  // loop0 is expected as a fixed drive and the zram and ram devices as RAM disks.
  sys.AddDisk("virtual/block/loop0", "7:0", "0");
  sys.AddDisk("virtual/block/zram0", "252:0", "0");
  sys.AddDisk("virtual/block/ram0", "1:0", "0");
  sys.AddDisk("pci0000:00/0000:00:02.0/virtio1/block/vda", "254:0", "0");

  struct Case {
    unsigned major_number, minor_number;
    DriveKind kind;
  };
  // 9:9 was never added to the tree, so a device without a sysfs entry must give the unknown kind
  // and not a default one.
  const Case cases[] = {
      {8, 0, DriveKind::kFixed},      {8, 2, DriveKind::kFixed},      {11, 0, DriveKind::kCdRom},
      {8, 16, DriveKind::kRemovable}, {8, 17, DriveKind::kRemovable}, {179, 0, DriveKind::kRemovable},
      {7, 0, DriveKind::kFixed},      {252, 0, DriveKind::kRamDisk},  {1, 0, DriveKind::kRamDisk},
      {254, 0, DriveKind::kFixed},    {9, 9, DriveKind::kUnknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyBlockDevice(sys.root(), makedev(c.major_number, c.minor_number)), c.kind)
        << c.major_number << ":" << c.minor_number;
  }
}

TEST(VolumeSerialTest, SerialFromTheUuidTextOfEachFileSystem) {
  struct Case {
    const char *type, *uuid;
    uint32_t serial;
  };
  // ext4 and xfs use the first eight hex digits, vfat and exfat join the two halves around the
  // dash, and ntfs takes the last eight of its sixteen digits: 0123456789ABCDEF gives 0x89ABCDEF.
  // The whole text must have the right shape. A single "g" at the end of a UUID gives 0 although
  // its first eight digits are good, and so does a missing dash or digit.
  const Case cases[] = {
      {"ext4", "12345678-9abc-def0-1234-56789abcdef0", 0x12345678},
      {"xfs", "F0E1D2C3-0000-4000-8000-000000000000", 0xF0E1D2C3},
      {"vfat", "ABCD-1234", 0xABCD1234},
      {"exfat", "0000-00FF", 0xFF},
      {"ntfs", "0123456789ABCDEF", 0x89ABCDEF},
      {"ntfs3", "FEDCBA9876543210", 0x76543210},
      {"iso9660", "2019-04-25-13-55-31-00", 0},  // a date, not a serial
      {"ext4", "", 0},
      {"ext4", "12345678-9abc-def0-1234-56789abcdefg", 0},
      {"vfat", "ABCD1234", 0},
      {"ntfs", "0123456789ABCDE", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VolumeSerialFromUuid(c.type, c.uuid), c.serial) << c.type << " " << c.uuid;
}

TEST(UdevLinksTest, DecodesEscapedNames) {
  // The doubled backslash puts the four characters \x20 into the text, as udev writes them in a
  // link's name. \x2f shows why escapes are needed: a file name cannot hold a slash.
  EXPECT_EQ(DecodeUdevName("My\\x20Disk\\x2fA"), "My Disk/A");
  EXPECT_EQ(DecodeUdevName("plain-NAME_1"), "plain-NAME_1");
  // An escape that is cut short or has no hex digits is kept as it stands, and nothing is read
  // past the end.
  EXPECT_EQ(DecodeUdevName("end\\x2"), "end\\x2");
  EXPECT_EQ(DecodeUdevName("bad\\xZZ"), "bad\\xZZ");
}

TEST(UdevLinksTest, FindsTheLinkThatLeadsToTheDevice) {
  const auto loop6 = LoopNode("/dev/loop6");
  const auto loop7 = LoopNode("/dev/loop7");
  if (!loop6 || !loop7) GTEST_SKIP() << "no /dev/loop6 and /dev/loop7 block nodes to link to";
  TempDir dir;
  fs::create_symlink("/dev/loop6", dir.File("OTHER"));
  // The link is found by the device its target stands for, not by its name. The name on disk keeps
  // the escape and is decoded only in the answer, "Backup Disk".
  fs::create_symlink("/dev/loop7", dir.File("Backup\\x20Disk"));
  // A link whose target cannot be examined must be passed over without ending the search.
  fs::create_symlink("/nonexistent", dir.File("dangling"));
  EXPECT_EQ(UdevLinkNameFor(dir.path(), *loop7), "Backup Disk");
  EXPECT_EQ(UdevLinkNameFor(dir.path(), makedev(259, 99)), std::nullopt);
  // A missing folder gives the same answer as a folder without a matching link: no name, and no
  // exception.
  EXPECT_EQ(UdevLinkNameFor(dir.File("missing"), *loop7), std::nullopt);
}

}  // namespace
}  // namespace korvane
