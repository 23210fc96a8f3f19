/*
 * Unpacks two binary timing layouts into the same EdidMode. Both decoders refuse short input, add
 * active and blanking counts into totals, and share RefreshRate, which divides the pixel clock by
 * the pixels of one frame or field.
 */
#include "edid/edid_timing.h"

namespace korvane {
namespace {

constexpr size_t kDetailedTimingBytes = 18;
constexpr size_t kDisplayIdTimingBytes = 20;

// The rate of a frame, or of a field when interlaced: an interlaced field
// holds half a line more than its descriptor counts.
double RefreshRate(uint64_t pixel_clock_hz, uint32_t h_total, uint32_t v_total, bool interlaced) {
  // With 74.25 MHz, 2200 pixels a line and a counted total of 562, an interlaced field has 562.5
  // lines, giving 60 Hz.
  const double lines = interlaced ? v_total + 0.5 : v_total;
  return static_cast<double>(pixel_clock_hz) / (h_total * lines);
}

}  // namespace

std::optional<EdidMode> DecodeDetailedTiming(EdidBytes d) {
  if (!d.Has(0, kDetailedTimingBytes)) return std::nullopt;
  const uint64_t clock = d.Le16(0) * 10000ULL;
  if (clock == 0) return std::nullopt;
  // Byte 4 holds the upper four bits of both horizontal counts, active in its high nibble: 80h
  // with 70h gives 780h, or 1920. Byte 7 does the same for the vertical ones.
  const uint32_t h_active = d.At(2) | ((d.At(4) & 0xF0U) << 4);
  const uint32_t h_blank = d.At(3) | ((d.At(4) & 0x0FU) << 8);
  const uint32_t v_active = d.At(5) | ((d.At(7) & 0xF0U) << 4);
  const uint32_t v_blank = d.At(6) | ((d.At(7) & 0x0FU) << 8);
  const bool interlaced = (d.At(17) & 0x80U) != 0;
  // Either total being 0 would make the refresh rate divide by zero.
  if (h_active + h_blank == 0 || v_active + v_blank == 0) return std::nullopt;
  EdidMode mode;
  mode.width = h_active;
  mode.height = interlaced ? v_active * 2 : v_active;
  mode.interlaced = interlaced;
  mode.pixel_clock_hz = clock;
  mode.refresh_hz = RefreshRate(clock, h_active + h_blank, v_active + v_blank, interlaced);
  mode.source = EdidMode::Source::kDetailedTiming;
  return mode;
}

std::optional<DisplayIdTiming> DecodeDisplayIdTiming(EdidBytes d, DisplayIdClockUnit unit) {
  if (!d.Has(0, kDisplayIdTimingBytes)) return std::nullopt;
  // Every count is stored less one.
  const uint64_t clock = (d.Le24(0) + 1ULL) * (unit == DisplayIdClockUnit::k10KHz ? 10000ULL : 1000ULL);
  const uint8_t options = d.At(3);
  // A stored 1919 means 1920. The added one also keeps the totals above zero, so no check is
  // needed before dividing.
  const uint32_t h_active = d.Le16(4) + 1U;
  const uint32_t h_blank = d.Le16(6) + 1U;
  const uint32_t v_active = d.Le16(12) + 1U;
  const uint32_t v_blank = d.Le16(14) + 1U;
  const bool interlaced = (options & 0x10U) != 0;
  DisplayIdTiming timing;
  timing.preferred = (options & 0x80U) != 0;
  timing.mode.width = h_active;
  timing.mode.height = interlaced ? v_active * 2 : v_active;
  timing.mode.interlaced = interlaced;
  timing.mode.pixel_clock_hz = clock;
  timing.mode.refresh_hz = RefreshRate(clock, h_active + h_blank, v_active + v_blank, interlaced);
  timing.mode.source = EdidMode::Source::kDisplayId;
  return timing;
}

}  // namespace korvane
