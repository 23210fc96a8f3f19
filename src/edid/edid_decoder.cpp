/*
 * Checks size and header, lists each whole block with its tag and checksum result, then decodes
 * the base block and walks the extensions. Base block values come first; extensions add the HDR
 * flag and a fallback mode.
 */
#include "edid/edid_decoder.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "edid/edid_base_block.h"
#include "edid/edid_bytes.h"
#include "edid/edid_extensions.h"

namespace korvane {
namespace {

constexpr std::array<uint8_t, 8> kHeader = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Every byte of a block, the checksum byte included, adds up to 0.
bool ChecksumOk(std::span<const uint8_t> block) { return std::accumulate(block.begin(), block.end(), 0U) % 256U == 0; }

}  // namespace

EdidInfo DecodeEdid(std::span<const uint8_t> bytes) {
  EdidInfo info;
  if (bytes.size() < kEdidBlockBytes) {
    info.status = EdidStatus::kTooShort;
    return info;
  }
  // The size check above must come first, as this compares eight bytes without a bound of its own.
  if (!std::equal(kHeader.begin(), kHeader.end(), bytes.begin())) {
    info.status = EdidStatus::kBadHeader;
    return info;
  }
  info.status = EdidStatus::kDecoded;
  // The subtraction cannot wrap, because each step passes over a block that was present. 300 bytes
  // give two blocks and leave 44 unread.
  for (size_t at = 0; bytes.size() - at >= kEdidBlockBytes; at += kEdidBlockBytes) {
    const std::span<const uint8_t> block = bytes.subspan(at, kEdidBlockBytes);
    info.blocks.push_back({at == 0 ? uint8_t{0} : block[0], ChecksumOk(block)});
  }
  DecodeBaseBlock(EdidBytes(bytes.first(kEdidBlockBytes)), info);
  std::optional<EdidMode> displayid_mode;
  for (size_t i = 1; i < info.blocks.size(); ++i) {
    const EdidBytes block(bytes.subspan(i * kEdidBlockBytes, kEdidBlockBytes));
    if (info.blocks[i].tag == kCtaExtensionTag && CtaHasHdrStaticMetadata(block)) info.hdr_static_metadata = true;
    if (info.blocks[i].tag == kDisplayIdExtensionTag && !displayid_mode) displayid_mode = DisplayIdPreferredMode(block);
  }
  // A DisplayID mode only fills the gap.
  if (!info.preferred_mode) info.preferred_mode = displayid_mode;
  return info;
}

}  // namespace korvane
