#pragma once
// The hardware ID lists the system keeps as text (Debian's pci.ids and
// usb.ids packages, or hwdata): vendors, their devices and subsystems, and
// the device classes. Nothing of them is built into the program.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korvane {

class IdDatabase {
 public:
  // The first of the files that can be read; unset when none can.
  static std::optional<IdDatabase> Load(std::span<const std::string> paths);
  explicit IdDatabase(std::string text);

  // The name at a path of keys as the file writes them (lower-case hex):
  // {"8086"} a vendor, {"8086", "a102"} its device, {"8086", "a102", "1028
  // 07a1"} a PCI subsystem, {"C 01", "06", "01"} a class, its subclass and
  // programming interface. Unset when the file does not name it.
  std::optional<std::string> Name(std::initializer_list<std::string_view> keys) const;

 private:
  std::string text_;
  // Every top-level key and the offset of its line.
  std::unordered_map<std::string, size_t> top_;
};

// Four lower-case hexadecimal digits, as the ID files write their keys.
std::string HexKey(unsigned value, int digits = 4);

}  // namespace korvane
