// PCI functions, USB devices and monitors from device records made by hand,
// as SetupAPI describes them, and the numbers in hardware ids.

#include <gtest/gtest.h>

#include "platform/windows/buses/hardware_ids_windows.h"
#include "platform/windows/buses/pci_devices_windows.h"
#include "platform/windows/buses/usb_devices_windows.h"
#include "platform/windows/display/monitors_windows.h"

namespace korvane {
namespace {

// Hands id strings and device records made in the test to the id parser and to the PCI, USB and
// monitor sources, then checks what they return. A source gets its records from a lambda given to
// its constructor, so a test chooses what the system appears to hold, and an answer of nullopt
// plays the failed read. The lambdas capture local vectors by reference, which holds because each
// source is a temporary asked for its list in the same expression. The tests share no state, only
// two functions that build records.
TEST(HardwareIdsTest, NumbersFromIds) {
  struct Case {
    std::vector<std::string> ids;
    IdField field;
    std::optional<uint32_t> value;
    // Hexadecimal digits as written in the id, not those the value needs: CC_0106 gives 4 and
    // MI_01 gives 2. Rows without a value put 0 here, which is not compared.
    size_t digits;
  };
  const Case cases[] = {
      {{"PCI\\VEN_8086&DEV_A102&SUBSYS_86941043&REV_31"}, IdField::kVendor, 0x8086, 4},
      {{"PCI\\VEN_8086&DEV_A102&SUBSYS_86941043&REV_31"}, IdField::kSubsystem, 0x86941043, 8},
      {{"PCI\\VEN_8086&DEV_A102&SUBSYS_86941043&REV_31"}, IdField::kRevision, 0x31, 2},
      {{"PCI\\VEN_8086&CC_0106", "PCI\\CC_010601"}, IdField::kClassCode, 0x0106, 4},  // the first id wins
      {{"USB\\VID_046D&PID_C52B&REV_1211&MI_01"}, IdField::kUsbProduct, 0xC52B, 4},
      {{"USB\\VID_046D&PID_C52B&REV_1211&MI_01"}, IdField::kInterface, 0x01, 2},
      {{"USB\\Class_03&SubClass_01&Prot_02"}, IdField::kSubClass, 0x01, 2},
      {{"usb\\class_03&subclass_01"}, IdField::kClass, 0x03, 2},  // any letter case
      {{"USB\\DevClass_EF&SubClass_02&Prot_01"}, IdField::kDeviceClass, 0xEF, 2},
      {{"USB\\DevClass_EF&SubClass_02&Prot_01"}, IdField::kClass, std::nullopt, 0},
      {{"PCI\\VEN_80G6&DEV_12345"}, IdField::kVendor, std::nullopt, 0},  // not hexadecimal
      {{"PCI\\VEN_80G6&DEV_12345"}, IdField::kDevice, std::nullopt, 0},  // too long
      {{"ACPI\\PNP0C0A"}, IdField::kVendor, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const std::optional<IdNumber> n = HardwareIdFields(c.ids).Get(c.field);
    ASSERT_EQ(n.has_value(), c.value.has_value()) << c.ids.front();
    if (n) {
      EXPECT_EQ(n->value, *c.value) << c.ids.front();
      EXPECT_EQ(n->digits, c.digits) << c.ids.front();
    }
  }
}

// A fully described function. Its first two hardware ids carry no CC_ field, so the class code
// 0x010601 has to come from a later id, and CC_010601 stands before the shorter CC_0106.
DeviceRecord SataController() {
  DeviceRecord r;
  r.instance_id = "PCI\\VEN_8086&DEV_A102&SUBSYS_86941043&REV_31\\3&11583659&0&B8";
  r.hardware_ids = {"PCI\\VEN_8086&DEV_A102&SUBSYS_86941043&REV_31", "PCI\\VEN_8086&DEV_A102&SUBSYS_86941043",
                    "PCI\\VEN_8086&DEV_A102&CC_010601", "PCI\\VEN_8086&DEV_A102&CC_0106"};
  r.compatible_ids = {"PCI\\VEN_8086&DEV_A102&REV_31", "PCI\\VEN_8086&CC_010601", "PCI\\CC_0106"};
  r.description = "Standard SATA AHCI Controller";
  r.service = "storahci";
  r.bus_number = 0;
  // The device number sits in the upper 16 bits and the function in the lower: 0x17 and 0 become
  // the "17.0" of the expected address.
  r.address = 0x170000;  // device 23, function 0
  return r;
}

TEST(WindowsPciTest, FunctionsFromRecordsInAddressOrder) {
  DeviceRecord bridge;
  bridge.instance_id = "PCI\\VEN_8086&DEV_A2A9&SUBSYS_00000000&REV_F0\\3&11583659&0&E4";
  bridge.hardware_ids = {"PCI\\VEN_8086&DEV_A2A9&SUBSYS_00000000&REV_F0"};
  bridge.bus_number = 0;
  bridge.address = 0x1C0004;
  DeviceRecord unplaced;  // a bus driver that gave no address
  unplaced.instance_id = "PCI\\VEN_1AF4&DEV_1000\\3&267A616A&0&18";
  // Given in the reverse of the expected order, so a source that kept the order of its input would
  // fail.
  const auto records = std::vector<DeviceRecord>{unplaced, bridge, SataController()};
  const DeviceList<PciDevice> list = WindowsPciDeviceSource([&records] { return records; }).PciDevices();
  EXPECT_EQ(list.state, DeviceListState::kListed);
  ASSERT_EQ(list.items.size(), 3u);
  const PciDevice& sata = list.items[0];
  EXPECT_EQ(sata.address, "0000:00:17.0");
  EXPECT_EQ(sata.ids.vendor_id, 0x8086);
  EXPECT_EQ(sata.ids.device_id, 0xA102);
  // SUBSYS_86941043 holds the subsystem device in its upper half, 0x8694, and the subsystem vendor
  // in its lower half, 0x1043.
  EXPECT_EQ(sata.ids.subsystem_vendor_id, 0x1043);
  EXPECT_EQ(sata.ids.subsystem_device_id, 0x8694);
  EXPECT_EQ(sata.ids.revision, 0x31);
  EXPECT_EQ(sata.ids.class_code, 0x010601u);
  EXPECT_EQ(sata.driver, "storahci");
  EXPECT_EQ(sata.description, "Standard SATA AHCI Controller");
  EXPECT_EQ(sata.hardware_ids.size(), 4u);
  EXPECT_EQ(list.items[1].address, "0000:00:1c.4");
  // Eight zeros are a number that was read: the field holds 0 and is not left empty, unlike the
  // class code, for which the bridge has no id.
  EXPECT_EQ(list.items[1].ids.subsystem_vendor_id, 0u);
  EXPECT_FALSE(list.items[1].ids.class_code.has_value());
  // With neither bus nor address there is no PCI address to write, so the instance id takes its
  // place and the item comes last.
  EXPECT_EQ(list.items[2].address, unplaced.instance_id);

  const DeviceList<PciDevice> failed = WindowsPciDeviceSource([] { return std::nullopt; }).PciDevices();
  EXPECT_EQ(failed.state, DeviceListState::kUnreadable);
}

DeviceRecord UsbRecord(std::string instance, std::string parent, std::vector<std::string> hardware,
                       std::vector<std::string> compatible, std::string location_path, std::string service) {
  DeviceRecord r;
  r.instance_id = std::move(instance);
  r.parent_instance_id = std::move(parent);
  r.hardware_ids = std::move(hardware);
  r.compatible_ids = std::move(compatible);
  if (!location_path.empty()) r.location_paths = {std::move(location_path)};
  r.service = std::move(service);
  return r;
}

// Six records become three devices: the two MI_ records fold into the receiver that their parent
// id names, and the one whose parent is not among the records is dropped.
TEST(WindowsUsbTest, CompositeFunctionsBecomeInterfacesOfTheirDevice) {
  const std::string hub = "USB\\ROOT_HUB30\\4&2A1B3C4D&0&0";
  const std::string receiver = "USB\\VID_046D&PID_C52B\\5&1F2E3D4C&0&4";
  DeviceRecord device = UsbRecord(receiver, hub, {"USB\\VID_046D&PID_C52B&REV_1211", "USB\\VID_046D&PID_C52B"},
                                  {"USB\\DevClass_00&SubClass_00&Prot_00", "USB\\COMPOSITE"},
                                  "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(4)", "usbccgp");
  device.bus_reported_description = "USB Receiver";
  // The functions stand before their device, and MI_01 before MI_00, so neither the parent lookup
  // nor the interface order may lean on the order of the records.
  const std::vector<DeviceRecord> records = {
      UsbRecord(receiver + "&MI_01", receiver, {"USB\\VID_046D&PID_C52B&REV_1211&MI_01"},
                {"USB\\Class_03&SubClass_01&Prot_02"}, "", "HidUsb"),
      UsbRecord(receiver + "&MI_00", receiver, {"USB\\VID_046D&PID_C52B&REV_1211&MI_00"},
                {"USB\\Class_03&SubClass_01&Prot_01"}, "", "HidUsb"),
      device,
      UsbRecord("USB\\VID_0781&PID_5567\\4C530001230918114421", hub, {"USB\\VID_0781&PID_5567&REV_0100"},
                {"USB\\Class_08&SubClass_06&Prot_50"}, "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(1)", "USBSTOR"),
      UsbRecord(hub, "PCI\\VEN_8086&DEV_A2AF\\3&11583659&0&A0", {"USB\\ROOT_HUB30&VID8086&PID8C31&REV0005"}, {},
                "PCIROOT(0)#PCI(1400)#USBROOT(0)", "USBHUB3"),
      // A function whose device is gone.
      UsbRecord("USB\\VID_1234&PID_0001&MI_00\\6&0&0&0000", "USB\\VID_1234&PID_0001\\6&0&0",
                {"USB\\VID_1234&PID_0001&MI_00"}, {}, "", ""),
  };
  const DeviceList<UsbDevice> list = WindowsUsbDeviceSource([&records] { return records; }).UsbDevices();
  EXPECT_EQ(list.state, DeviceListState::kListed);
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].port_path, "PCIROOT(0)#PCI(1400)#USBROOT(0)");
  // The hub's id writes VID8086 without the underscore of VID_, so no vendor is read from it.
  EXPECT_FALSE(list.items[0].vendor_id.has_value());
  EXPECT_FALSE(list.items[0].serial.has_value());

  const UsbDevice& stick = list.items[1];
  EXPECT_EQ(stick.vendor_id, 0x0781);
  EXPECT_EQ(stick.product_id, 0x5567);
  EXPECT_EQ(stick.device_release, 0x0100);
  EXPECT_EQ(stick.serial, "4C530001230918114421");
  EXPECT_EQ(stick.driver, "USBSTOR");
  // The stick has no function records, so its one interface comes from its own compatible id,
  // Class_08&SubClass_06&Prot_50.
  ASSERT_EQ(stick.interfaces.size(), 1u);
  EXPECT_EQ(stick.interfaces[0].interface_class, 0x08);
  EXPECT_EQ(stick.interfaces[0].protocol, 0x50);

  const UsbDevice& composite = list.items[2];
  EXPECT_EQ(composite.product, "USB Receiver");
  EXPECT_EQ(composite.device_class, 0x00);
  // The last part of its instance id, 5&1F2E3D4C&0&4, contains ampersands, which marks an id made
  // by Windows and not a serial number from the device.
  EXPECT_FALSE(composite.serial.has_value());
  ASSERT_EQ(composite.interfaces.size(), 2u);
  EXPECT_EQ(composite.interfaces[0].number, 0);
  EXPECT_EQ(composite.interfaces[0].protocol, 1);
  EXPECT_EQ(composite.interfaces[1].number, 1);
  EXPECT_EQ(composite.interfaces[1].driver, "HidUsb");
}

TEST(WindowsUsbTest, SerialFromInstanceId) {
  // Only the part after the last backslash can be a serial: one with ampersands, an empty one and
  // a text without a backslash all give nothing.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"USB\\VID_0781&PID_5567\\4C530001230918114421", "4C530001230918114421"},
      {"USB\\VID_046D&PID_C52B\\5&1F2E3D4C&0&4", std::nullopt},
      {"USB\\VID_046D&PID_C52B\\", std::nullopt},
      {"no backslash", std::nullopt},
  };
  for (const auto& [id, serial] : cases) EXPECT_EQ(UsbSerialFromInstanceId(id), serial) << id;
}

TEST(WindowsMonitorTest, PresentAbsentAndActiveMonitors) {
  DeviceRecord dell;
  dell.instance_id = "DISPLAY\\DEL4072\\5&2E1B3A4C&0&UID4352";
  dell.interface_path = L"\\\\?\\DISPLAY#DEL4072#5&2e1b3a4c&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
  dell.device_parameter = std::vector<uint8_t>{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  // Starts as a copy, so whatever ties it to the first monitor must be replaced; without the reset
  // below it would keep those bytes and fail the check for an empty edid.
  DeviceRecord old = dell;
  old.instance_id = "DISPLAY\\GSM5B7F\\5&2E1B3A4C&0&UID4353";
  old.interface_path = L"\\\\?\\DISPLAY#GSM5B7F#5&2e1b3a4c&0&UID4353#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
  old.present = false;
  old.device_parameter.reset();
  const std::vector<DeviceRecord> records = {dell, old};
  // The display devices name the interface in their own letter case.
  const std::vector<std::wstring> active = {
      L"\\\\?\\display#DEL4072#5&2E1B3A4C&0&UID4352#{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}"};

  // The first lister gives the records, the second the interface paths of the active displays. A
  // monitor is matched by interface_path, where "display" and "DISPLAY" have to compare equal.
  const DeviceList<MonitorOutput> list =
      WindowsMonitorSource([&records] { return records; }, [&active] { return active; }).MonitorOutputs();
  EXPECT_EQ(list.state, DeviceListState::kListed);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].connector, dell.instance_id);
  EXPECT_EQ(list.items[0].status, ConnectorStatus::kConnected);
  EXPECT_EQ(list.items[0].enabled, true);
  EXPECT_EQ(list.items[0].edid, *dell.device_parameter);
  EXPECT_EQ(list.items[1].status, ConnectorStatus::kDisconnected);
  // False and not unknown, because the active paths were read and this one is not among them.
  EXPECT_EQ(list.items[1].enabled, false);
  EXPECT_TRUE(list.items[1].edid.empty());

  // Without the display devices the active state is unknown.
  const DeviceList<MonitorOutput> unknown =
      WindowsMonitorSource([&records] { return records; }, [] { return std::nullopt; }).MonitorOutputs();
  ASSERT_EQ(unknown.items.size(), 2u);
  EXPECT_FALSE(unknown.items[0].enabled.has_value());
}

}  // namespace
}  // namespace korvane
