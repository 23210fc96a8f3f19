#pragma once
// What an EDID says about its monitor, decoded. Every value the EDID does not
// give is unset; nothing is guessed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

enum class EdidStatus : uint8_t {
  kDecoded,    // a base block with the fixed header: the fields below are filled
  kTooShort,   // fewer than 128 bytes: nothing to decode
  kBadHeader,  // the first block does not start with 00 FF FF FF FF FF FF 00
};

// One 128-byte block as found.
struct EdidBlockInfo {
  uint8_t tag = 0;  // 0x00 base block, 0x02 CTA-861, 0x70 DisplayID, ...
  bool checksum_ok = false;
};

// A video mode: active pixels and the refresh rate of the whole picture (the
// field rate for an interlaced mode).
struct EdidMode {
  enum class Source : uint8_t { kDetailedTiming, kDisplayId };
  uint32_t width = 0;
  uint32_t height = 0;  // lines of the whole frame, also when interlaced
  double refresh_hz = 0;
  bool interlaced = false;
  uint64_t pixel_clock_hz = 0;
  Source source = Source::kDetailedTiming;
};

struct EdidInfo {
  EdidStatus status = EdidStatus::kTooShort;
  // Every whole block present, in order; trailing bytes short of a block are
  // ignored.
  std::vector<EdidBlockInfo> blocks;
  // The extension count the base block declares (it may differ from the
  // blocks present).
  uint8_t declared_extensions = 0;

  // The maker's three-letter PNP id ("DEL"); a letter outside A-Z is "?".
  std::string pnp_id;
  uint16_t pnp_id_code = 0;  // the two bytes as stored, big-endian
  uint16_t product_code = 0;
  std::optional<uint32_t> serial_number;   // unset when the field is 0
  std::optional<std::string> serial_text;  // the serial-number descriptor (FFh)
  std::optional<std::string> name;         // the first name descriptor (FCh)
  std::vector<std::string> data_strings;   // alphanumeric data descriptors (FEh), often the panel's part number
  std::optional<uint8_t> week;             // 1 to 54; unset when not given
  std::optional<uint16_t> year;            // year of manufacture
  std::optional<uint16_t> model_year;      // EDID 1.4: the model year instead (week FFh)
  uint8_t version = 0;
  uint8_t revision = 0;

  // The image size in whole centimetres; unset when the EDID gives none (a
  // projector) or gives only an aspect ratio.
  std::optional<uint8_t> width_cm;
  std::optional<uint8_t> height_cm;
  std::optional<double> diagonal_inches;

  bool digital = false;
  // Digital (EDID 1.4): the interface code (low nibble of byte 14h) and bits
  // per colour; analogue: the signal level code (bits 6-5).
  std::optional<uint8_t> interface_code;
  std::optional<uint8_t> bits_per_color;
  std::optional<uint8_t> analog_signal_level;
  // The interface as words: "DisplayPort", "HDMI-a", "DFP 1.x compatible",
  // "Analog 0.700 : 0.300 : 1.000 V p-p"; unset when undefined.
  std::optional<std::string> interface_name;

  // The first detailed timing of the base block, else the first preferred
  // (or first) timing of a DisplayID block.
  std::optional<EdidMode> preferred_mode;

  // A CTA-861 extension carries an HDR static metadata data block.
  bool hdr_static_metadata = false;
};

}  // namespace korvane
