/*
 * Walks the variable-length data blocks inside a 128-byte extension: CTA-861 for an HDR metadata
 * block, DisplayID for a timing to prefer. Both walks step by the length each block declares and
 * stop at the first block that would run past its container.
 */
#include "edid/edid_extensions.h"

#include "edid/edid_timing.h"

namespace korvane {
namespace {

constexpr uint8_t kCtaExtendedTag = 7;
constexpr uint8_t kCtaHdrStaticMetadata = 6;
constexpr size_t kCtaCollectionStart = 4;

constexpr uint8_t kDisplayIdTypeOneTiming = 0x03;
constexpr uint8_t kDisplayIdTypeSevenTiming = 0x22;
constexpr size_t kDisplayIdSectionStart = 1;  // after the extension tag
constexpr size_t kDisplayIdHeaderBytes = 4;   // version, length, product type, extension count
constexpr size_t kDisplayIdBlockHeaderBytes = 3;
constexpr size_t kDisplayIdTimingBytes = 20;

}  // namespace

bool CtaHasHdrStaticMetadata(EdidBytes block) {
  // Byte 2 is where the detailed timings start: the data blocks lie before.
  // 0 means neither exists; past the block's end it is cut to the block.
  const size_t end = block.At(2);
  if (end <= kCtaCollectionStart) return false;
  const EdidBytes collection = block.Part(kCtaCollectionStart, end - kCtaCollectionStart);
  for (size_t at = 0; at < collection.size();) {
    const uint8_t header = collection.At(at);
    // The low five bits are the payload length and the top three the tag: E6h is tag 7 with 6
    // bytes, so the next header lies 7 bytes on.
    const size_t length = header & 0x1FU;
    if (!collection.Has(at + 1, length)) break;
    if ((header >> 5) == kCtaExtendedTag && length >= 1 && collection.At(at + 1) == kCtaHdrStaticMetadata) return true;
    at += 1 + length;
  }
  return false;
}

std::optional<EdidMode> DisplayIdPreferredMode(EdidBytes block) {
  // Dropping the extension tag makes offsets count from the DisplayID version byte. Part cuts the
  // oversized count to what is left.
  const EdidBytes section = block.Part(kDisplayIdSectionStart, block.size());
  const size_t payload = section.At(1);
  const EdidBytes blocks = section.Part(kDisplayIdHeaderBytes, payload);
  std::optional<EdidMode> first;
  for (size_t at = 0; blocks.Has(at, kDisplayIdBlockHeaderBytes);) {
    const uint8_t tag = blocks.At(at);
    const size_t length = blocks.At(at + 2);
    const EdidBytes body = blocks.Part(at + kDisplayIdBlockHeaderBytes, length);
    // Part shortens instead of failing, so a smaller body means the declared length overruns the
    // section.
    if (body.size() < length) break;
    if (tag == kDisplayIdTypeOneTiming || tag == kDisplayIdTypeSevenTiming) {
      const auto unit = tag == kDisplayIdTypeOneTiming ? DisplayIdClockUnit::k10KHz : DisplayIdClockUnit::k1KHz;
      for (size_t t = 0; body.Has(t, kDisplayIdTimingBytes); t += kDisplayIdTimingBytes) {
        const auto timing = DecodeDisplayIdTiming(body.Part(t, kDisplayIdTimingBytes), unit);
        if (!timing) continue;
        // A preferred timing wins at once, even over an earlier plain one held in first.
        if (timing->preferred) return timing->mode;
        if (!first) first = timing->mode;
      }
    }
    at += kDisplayIdBlockHeaderBytes + length;
  }
  return first;
}

}  // namespace korvane
