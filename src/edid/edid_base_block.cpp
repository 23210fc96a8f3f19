/*
 * Turns the 128 bytes of the base block into the fields of an EdidInfo. DecodeBaseBlock reads
 * identity and version first, then hands the same bytes and info to one helper each for date,
 * input, size and descriptors. The helpers share state only through info: date and input read the
 * version stored there. A value the block does not give stays an unset optional.
 */
#include "edid/edid_base_block.h"

#include <cmath>
#include <string>

#include "edid/edid_tables.h"
#include "edid/edid_timing.h"

namespace korvane {
namespace {

constexpr size_t kDescriptorOffsets[] = {0x36, 0x48, 0x5A, 0x6C};
constexpr size_t kDescriptorBytes = 18;
constexpr size_t kDescriptorTextOffset = 5;
constexpr size_t kDescriptorTextBytes = 13;
constexpr uint8_t kSerialTag = 0xFF;
constexpr uint8_t kDataStringTag = 0xFE;
constexpr uint8_t kNameTag = 0xFC;
constexpr double kCentimetresPerInch = 2.54;

// Three letters of five bits each, 1 meaning "A".
std::string PnpId(uint16_t code) {
  std::string id;
  for (const int shift : {10, 5, 0}) {
    // Masking to five bits leaves 0 to 31, of which 1 to 26 are letters. Code 0x10AC splits into
    // 4, 5 and 12, which gives "DEL".
    const unsigned letter = (code >> shift) & 0x1FU;
    id += (letter >= 1 && letter <= 26) ? static_cast<char>('A' + letter - 1) : '?';
  }
  return id;
}

// A descriptor's text ends at the first line feed (the rest is blank
// padding). Bytes outside printable ASCII become "?" so that no stray control
// or 8-bit byte reaches a report.
std::string DescriptorText(EdidBytes descriptor) {
  std::string text;
  for (size_t i = 0; i < kDescriptorTextBytes; ++i) {
    const uint8_t c = descriptor.At(kDescriptorTextOffset + i);
    if (c == 0x0A) break;
    text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return text;
}

void DecodeDate(EdidBytes b, EdidInfo& info) {
  const uint8_t week = b.At(0x10);
  const auto year = static_cast<uint16_t>(1990 + b.At(0x11));
  const bool v14 = info.version > 1 || (info.version == 1 && info.revision >= 4);
  // Only from EDID 1.4 on does week FFh turn the year into a model year. In an older block it
  // falls through: the year is kept as the year of manufacture and the week stays unset.
  if (week == 0xFF && v14) {
    info.model_year = year;
    return;
  }
  if (week >= 1 && week <= 54) info.week = week;
  info.year = year;
}

void DecodeInput(EdidBytes b, EdidInfo& info) {
  const uint8_t input = b.At(0x14);
  const bool v14 = info.version > 1 || (info.version == 1 && info.revision >= 4);
  info.digital = (input & 0x80U) != 0;
  if (!info.digital) {
    info.analog_signal_level = static_cast<uint8_t>((input >> 5) & 3U);
    info.interface_name = "Analog " + std::string(EdidAnalogSignalLevel(*info.analog_signal_level));
    return;
  }
  if (v14) {
    // Input byte A5h gives interface code 5 (DisplayPort) and depth code 2 (8 bits). The code is
    // kept even when the table has no name for it.
    info.interface_code = static_cast<uint8_t>(input & 0x0FU);
    info.bits_per_color = EdidBitsPerColor(static_cast<uint8_t>((input >> 4) & 7U));
    if (const auto name = EdidDigitalInterfaceName(*info.interface_code)) info.interface_name = std::string(*name);
  } else if ((input & 1U) != 0) {
    info.interface_name = "DFP 1.x compatible";
  }
}

// Both sizes, or none: one of them 0 gives an aspect ratio in EDID 1.4, not
// a size.
void DecodeSize(EdidBytes b, EdidInfo& info) {
  const uint8_t width = b.At(0x15);
  const uint8_t height = b.At(0x16);
  if (width == 0 || height == 0) return;
  info.width_cm = width;
  info.height_cm = height;
  // 60 by 34 cm has a diagonal of about 68.96 cm, which is 27.15 inches.
  info.diagonal_inches = std::hypot(static_cast<double>(width), static_cast<double>(height)) / kCentimetresPerInch;
}

void DecodeDescriptors(EdidBytes b, EdidInfo& info) {
  bool first = true;
  for (const size_t offset : kDescriptorOffsets) {
    const EdidBytes d = b.Part(offset, kDescriptorBytes);
    // A detailed timing starts with its pixel clock, so two zero bytes mark a display descriptor,
    // whose tag is in byte 3.
    if (d.Le16(0) != 0) {
      // Only the first descriptor's timing is the preferred mode.
      if (first) info.preferred_mode = DecodeDetailedTiming(d);
      first = false;
      continue;
    }
    // Cleared here too, so a timing that follows a text descriptor is not taken as preferred.
    first = false;
    const uint8_t tag = d.At(3);
    if (tag == kSerialTag && !info.serial_text) info.serial_text = DescriptorText(d);
    if (tag == kNameTag && !info.name) info.name = DescriptorText(d);
    if (tag == kDataStringTag) info.data_strings.push_back(DescriptorText(d));
  }
}

}  // namespace

void DecodeBaseBlock(EdidBytes b, EdidInfo& info) {
  // The maker code is the one big-endian field here, so Le16 would swap its bytes.
  info.pnp_id_code = static_cast<uint16_t>((b.At(8) << 8) | b.At(9));
  info.pnp_id = PnpId(info.pnp_id_code);
  info.product_code = b.Le16(0x0A);
  if (const uint32_t serial = b.Le32(0x0C); serial != 0) info.serial_number = serial;
  // Version and revision must be stored before DecodeDate and DecodeInput run, since both test for
  // 1.4.
  info.version = b.At(0x12);
  info.revision = b.At(0x13);
  info.declared_extensions = b.At(0x7E);
  DecodeDate(b, info);
  DecodeInput(b, info);
  DecodeSize(b, info);
  DecodeDescriptors(b, info);
}

}  // namespace korvane
