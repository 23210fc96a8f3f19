/*
 * Turns a device's id strings into numbers that are looked up by IdField. The constructor cuts
 * each id at backslashes and ampersands, matches the pieces against a prefix table and parses the
 * rest of a matching piece as hexadecimal. The accessors only read the array filled there. A field
 * that no id supplies stays unset.
 */
#include "platform/windows/buses/hardware_ids_windows.h"

#include <cctype>
#include <string_view>

namespace korvane {
namespace {

struct FieldKey {
  std::string_view prefix;
  IdField field;
  size_t max_digits;
};

constexpr FieldKey kKeys[] = {
    {"VEN_", IdField::kVendor, 4},        {"DEV_", IdField::kDevice, 4},    {"SUBSYS_", IdField::kSubsystem, 8},
    {"REV_", IdField::kRevision, 4},      {"CC_", IdField::kClassCode, 6},  {"VID_", IdField::kUsbVendor, 4},
    {"PID_", IdField::kUsbProduct, 4},    {"MI_", IdField::kInterface, 2},  {"Class_", IdField::kClass, 2},
    {"SubClass_", IdField::kSubClass, 2}, {"Prot_", IdField::kProtocol, 2}, {"DevClass_", IdField::kDeviceClass, 2},
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// The hexadecimal number that is the whole of `digits`.
std::optional<IdNumber> HexNumber(std::string_view digits, size_t max_digits) {
  if (digits.empty() || digits.size() > max_digits) return std::nullopt;
  // The digit count is kept because the value loses leading zeros: "0106" and "000106" both give
  // 0x106.
  IdNumber n{0, digits.size()};
  for (const char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    n.value = n.value << 4U | static_cast<uint32_t>(d);
  }
  return n;
}

}  // namespace

HardwareIdFields::HardwareIdFields(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    // The parts between the backslashes and ampersands.
    size_t start = 0;
    // After the last piece, start becomes size + 1, which ends the loop; an empty id yields one
    // empty piece that matches nothing.
    while (start <= id.size()) {
      size_t end = id.find_first_of("\\&", start);
      if (end == std::string::npos) end = id.size();
      const std::string_view token = std::string_view(id).substr(start, end - start);
      for (const FieldKey& key : kKeys) {
        auto& slot = fields_[static_cast<size_t>(key.field)];
        // A filled slot is skipped, so the earliest readable number wins. A malformed number
        // leaves the slot empty for a later id.
        if (slot || !StartsWithNoCase(token, key.prefix)) continue;
        slot = HexNumber(token.substr(key.prefix.size()), key.max_digits);
      }
      start = end + 1;
    }
  }
}

std::optional<uint16_t> HardwareIdFields::Word(IdField field) const {
  const auto n = Get(field);
  // A value that is too wide gives nothing rather than its low half, as with the eight-digit
  // subsystem 86941043.
  if (!n || n->value > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(n->value);
}

std::optional<uint8_t> HardwareIdFields::Byte(IdField field) const {
  const auto n = Get(field);
  if (!n || n->value > 0xFF) return std::nullopt;
  return static_cast<uint8_t>(n->value);
}

}  // namespace korvane
