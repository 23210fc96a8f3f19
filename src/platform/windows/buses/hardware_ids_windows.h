#pragma once
// The numbers Windows writes into a device's hardware and compatible ids:
// "PCI\VEN_8086&DEV_A102&SUBSYS_86941043&REV_31", "PCI\VEN_8086&DEV_A102&CC_010601",
// "USB\VID_046D&PID_C52B&REV_1211&MI_00", "USB\Class_03&SubClass_01&Prot_02".
// Pure.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

enum class IdField : uint8_t {
  kVendor,       // VEN_ (PCI)
  kDevice,       // DEV_
  kSubsystem,    // SUBSYS_: subsystem device << 16 | subsystem vendor
  kRevision,     // REV_: PCI revision (2 digits), USB bcdDevice (4 digits)
  kClassCode,    // CC_: class and subclass (4 digits), with the interface (6)
  kUsbVendor,    // VID_
  kUsbProduct,   // PID_
  kInterface,    // MI_: the interface of a composite USB device
  kClass,        // Class_: a USB device's or interface's class
  kSubClass,     // SubClass_
  kProtocol,     // Prot_
  kDeviceClass,  // DevClass_: the class of a composite USB device itself
  kCount,
};

struct IdNumber {
  uint32_t value = 0;
  size_t digits = 0;
};

class HardwareIdFields {
 public:
  // Each field from the first id that carries it: the ids are listed from
  // the most to the least specific.
  explicit HardwareIdFields(const std::vector<std::string>& ids);
  std::optional<IdNumber> Get(IdField field) const { return fields_[static_cast<size_t>(field)]; }
  std::optional<uint16_t> Word(IdField field) const;
  std::optional<uint8_t> Byte(IdField field) const;

 private:
  std::array<std::optional<IdNumber>, static_cast<size_t>(IdField::kCount)> fields_;
};

}  // namespace korvane
