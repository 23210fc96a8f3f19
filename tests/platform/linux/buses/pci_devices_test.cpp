// PCI functions from an injected sysfs tree with a small ID list, the ID
// list's lookups, and the live machine against lspci.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "platform/linux/buses/id_database_linux.h"
#include "platform/linux/buses/pci_devices_linux.h"
#include "platform/linux/child_process.h"
#include "platform/linux/sysfs_tree.h"

namespace korvane {
namespace {

using testing::SysfsTree;

constexpr const char* kPciIds =
    "# comment\n"
    "8086  Intel Corporation\n"
    "\ta282  200 Series PCH SATA controller [AHCI mode]\n"
    "\t\t1043 8694  PRIME Z270-A\n"
    "\t3e92  CoffeeLake-S GT2 [UHD Graphics 630]\n"
    "10de  NVIDIA Corporation\n"
    "\t1c82  GP107 [GeForce GTX 1050 Ti]\n"
    "1043  ASUSTeK Computer Inc.\n"
    "\n"
    "C 01  Mass storage controller\n"
    "\t06  SATA controller\n"
    "\t\t01  AHCI 1.0\n"
    "C 03  Display controller\n"
    "\t00  VGA compatible controller\n"
    "\t\t00  VGA controller\n"
    "C 0c  Serial bus controller\n";

// Writes one PCI function's folder as sysfs lays it out: each id is a text file with its 0x prefix
// and a closing newline, so the source has to parse both away. A null driver leaves the link out,
// which stands for a function that no driver has claimed.
void Function(const SysfsTree& t, const std::string& address, const char* vendor, const char* device,
              const char* subvendor, const char* subdevice, const char* revision, const char* class_code,
              const char* driver) {
  const std::string folder = "sys/bus/pci/devices/" + address;
  t.Write(folder + "/vendor", std::string(vendor) + "\n");
  t.Write(folder + "/device", std::string(device) + "\n");
  t.Write(folder + "/subsystem_vendor", std::string(subvendor) + "\n");
  t.Write(folder + "/subsystem_device", std::string(subdevice) + "\n");
  t.Write(folder + "/revision", std::string(revision) + "\n");
  t.Write(folder + "/class", std::string(class_code) + "\n");
  // The driver's name exists only as the last part of the link's target; no file holds it, so the
  // source must read the link itself.
  if (driver != nullptr) t.Link(folder + "/driver", std::string("sys/bus/pci/drivers/") + driver);
}

// The functions are written out of order, 01:00.0 first, so the expected order holds only if the
// source sorts by address. The three also differ in how much the ID list knows of them: everything
// for the first expected item, only the vendor and the base class for the second, all but the
// subsystem device for the third.
TEST(LinuxPciDeviceSourceTest, ListsFunctionsInAddressOrderWithNames) {
  SysfsTree t;
  t.Write("pci.ids", kPciIds);
  Function(t, "0000:01:00.0", "0x10de", "0x1c82", "0x1043", "0x8613", "0xa1", "0x030000", "nouveau");
  Function(t, "0000:00:17.0", "0x8086", "0xa282", "0x1043", "0x8694", "0x00", "0x010601", "ahci");
  Function(t, "0000:00:1f.4", "0x8086", "0xa2a3", "0x8086", "0xa2a3", "0x00", "0x0c0500", nullptr);
  // The first ID list path does not exist, so the source has to go on to the next candidate
  // instead of giving up on names.
  const DeviceList<PciDevice> list =
      LinuxPciDeviceSource(t.Path("sys/bus/pci/devices"), {t.Path("missing.ids"), t.Path("pci.ids")}).PciDevices();
  ASSERT_EQ(list.state, DeviceListState::kListed);
  // Stops the test here on a short list; the references below index items 0 to 2 and would read
  // past the end.
  ASSERT_EQ(list.items.size(), 3u);

  const PciDevice& sata = list.items[0];
  EXPECT_EQ(sata.address, "0000:00:17.0");
  EXPECT_EQ(sata.ids.vendor_id, 0x8086);
  // The class code carries three bytes: 0x010601 is base class 01, subclass 06, interface 01. The
  // names below come from the entries "C 01", "06" and "01", each nested under the one before it.
  EXPECT_EQ(sata.ids.class_code, 0x010601u);
  EXPECT_EQ(sata.ids.revision, 0);
  EXPECT_EQ(sata.driver, "ahci");
  EXPECT_EQ(sata.names.vendor, "Intel Corporation");
  EXPECT_EQ(sata.names.device, "200 Series PCH SATA controller [AHCI mode]");
  // The subsystem vendor is looked up among the top-level vendors, here 1043, while the subsystem
  // device comes from the "1043 8694" line below device a282 of vendor 8086.
  EXPECT_EQ(sata.names.subsystem_vendor, "ASUSTeK Computer Inc.");
  EXPECT_EQ(sata.names.subsystem_device, "PRIME Z270-A");
  EXPECT_EQ(sata.names.class_name, "SATA controller");
  EXPECT_EQ(sata.names.interface_name, "AHCI 1.0");

  const PciDevice& smbus = list.items[1];
  EXPECT_EQ(smbus.address, "0000:00:1f.4");
  EXPECT_FALSE(smbus.driver.has_value());
  EXPECT_FALSE(smbus.names.device.has_value());                // the list does not know it: nothing invented
  EXPECT_EQ(smbus.names.class_name, "Serial bus controller");  // no subclass entry: the base class
  // Class 0x0c0500 ends in a zero byte, but with no subclass 05 in the list there is nothing to
  // look the interface up under, so it stays unset.
  EXPECT_FALSE(smbus.names.interface_name.has_value());

  const PciDevice& gpu = list.items[2];
  EXPECT_EQ(gpu.names.device, "GP107 [GeForce GTX 1050 Ti]");
  // Subsystem 1043 8613 has no line under device 1c82. The 1043 8694 line belongs to another
  // device and must not be borrowed.
  EXPECT_FALSE(gpu.names.subsystem_device.has_value());
  EXPECT_EQ(gpu.ids.revision, 0xA1);

  // Without any ID list the ids stay and the names are unset.
  const DeviceList<PciDevice> bare =
      LinuxPciDeviceSource(t.Path("sys/bus/pci/devices"), {t.Path("missing.ids")}).PciDevices();
  ASSERT_EQ(bare.items.size(), 3u);
  EXPECT_EQ(bare.items[0].ids.device_id, 0xA282);
  EXPECT_FALSE(bare.items[0].names.vendor.has_value());

  // A missing bus folder is reported as a state of its own, so that a caller can tell it from a
  // machine with an empty list.
  EXPECT_EQ(LinuxPciDeviceSource(t.Path("no-bus"), {}).PciDevices().state, DeviceListState::kNotAvailable);
}

// A lookup is a path of keys from the outermost entry inwards, and each key counts only among the
// children of the one before. Device 3e92 is therefore found below 8086 and not below 10de,
// although the text holds it once and a flat search would find it for both.
TEST(IdDatabaseTest, NamesAreFoundOnlyUnderTheirParent) {
  const IdDatabase db(kPciIds);
  EXPECT_EQ(db.Name({"8086"}), "Intel Corporation");
  EXPECT_EQ(db.Name({"8086", "3e92"}), "CoffeeLake-S GT2 [UHD Graphics 630]");
  EXPECT_EQ(db.Name({"10de", "3e92"}), std::nullopt);  // another vendor's device
  EXPECT_EQ(db.Name({"1043", "a282"}), std::nullopt);
  // Classes are top-level entries whose key keeps the "C " prefix, which stops class 03 from being
  // mixed up with a vendor id.
  EXPECT_EQ(db.Name({"C 03", "00", "00"}), "VGA controller");
  // Interface 00 exists under "C 03", "00" but not under "C 01", "06". The lookup yields nothing
  // here and does not fall back to the subclass name.
  EXPECT_EQ(db.Name({"C 01", "06", "00"}), std::nullopt);
  EXPECT_EQ(db.Name({"ffff"}), std::nullopt);
  EXPECT_EQ(db.Name({}), std::nullopt);
}

// lspci -mm quotes each field; "" is an empty one.
std::vector<std::string> LspciFields(const std::string& line) {
  std::vector<std::string> fields;
  const std::regex field(R"re("([^"]*)"|(\S+))re");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it) {
    // An empty quoted field still matches the first group and is pushed as an empty string, so the
    // fields after it keep their positions.
    fields.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  return fields;
}

// The live machine: the same functions, ids and names as lspci -mm prints.
TEST(LinuxPciDeviceSourceTest, LiveListMatchesLspci) {
  // -D makes lspci print the PCI domain, without which its addresses would lack the leading 0000:
  // that sysfs uses. The two runs differ only in -n, so their lines can be read in step.
  const std::optional<std::string> numeric = testing::CommandOutput({"lspci", "-mm", "-D", "-n"});
  const std::optional<std::string> named = testing::CommandOutput({"lspci", "-mm", "-D"});
  if (!numeric || !named) GTEST_SKIP() << "lspci (pciutils) cannot run here";
  const DeviceList<PciDevice> list = LinuxPciDeviceSource().PciDevices();
  std::istringstream numeric_lines(*numeric);
  std::istringstream named_lines(*named);
  size_t index = 0;
  for (std::string n, t; std::getline(numeric_lines, n) && std::getline(named_lines, t); ++index) {
    const std::vector<std::string> ids = LspciFields(n);
    const std::vector<std::string> names = LspciFields(t);
    // Guards the index below: if lspci lists more functions than the source does, the test ends
    // here.
    ASSERT_LT(index, list.items.size()) << n;
    const PciDevice& d = list.items[index];
    SCOPED_TRACE(d.address);
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(d.address, ids[0]);
    // lspci prints the class without its interface byte, so the low eight bits are shifted out:
    // 0x010601 becomes 0106.
    EXPECT_EQ(HexKey(*d.ids.class_code >> 8), ids[1]);
    EXPECT_EQ(HexKey(*d.ids.vendor_id), ids[2]);
    EXPECT_EQ(HexKey(*d.ids.device_id), ids[3]);
    // Where our list names a value lspci prints the same name; where it does
    // not, lspci prints its placeholder with the id.
    const auto same_or_placeholder = [](const std::optional<std::string>& ours, const std::string& theirs) {
      if (ours) {
        EXPECT_EQ(*ours, theirs);
      } else {
        EXPECT_TRUE(theirs.empty() || theirs.find('[') != std::string::npos || theirs.starts_with("Device ") ||
                    theirs.starts_with("Class "))
            << theirs;
      }
    };
    // A subclass the list does not name: lspci adds the code to the base
    // class's name, which is ours.
    const std::string class_suffix = " [" + ids[1] + "]";
    // With class 0c05, for example, lspci prints "Serial bus controller [0c05]" where our name is
    // "Serial bus controller". That match is accepted as it stands; any other text goes through
    // the usual comparison.
    if (!d.names.class_name || names[1] != *d.names.class_name + class_suffix) {
      same_or_placeholder(d.names.class_name, names[1]);
    }
    same_or_placeholder(d.names.vendor, names[2]);
    same_or_placeholder(d.names.device, names[3]);
    // The trailing fields: subsystem vendor and device, after the options.
    if (names.size() >= 6 && !names[names.size() - 2].empty()) {
      // Counted from the end because the number of option fields between the device and the
      // subsystem differs from line to line.
      same_or_placeholder(d.names.subsystem_vendor, names[names.size() - 2]);
      same_or_placeholder(d.names.subsystem_device, names[names.size() - 1]);
    }
  }
  // Catches the opposite mismatch to the assertion in the loop: functions in our list that lspci
  // did not print.
  EXPECT_EQ(index, list.items.size());
}

}  // namespace
}  // namespace korvane
