// Fuzz target: decodes arbitrary bytes as an EDID and checks what must hold
// for any input: whole blocks only, a decoded mode with a finite rate, and
// descriptor texts of printable ASCII; the same bytes serve as a PNP id list.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "edid/edid_decoder.h"
#include "edid/pnp_id_names.h"

namespace {

volatile size_t g_sink;

bool Printable(const std::string& text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const korvane::EdidInfo info = korvane::DecodeEdid(std::span<const uint8_t>(data, size));
  if (info.status == korvane::EdidStatus::kDecoded) {
    if (info.blocks.size() != size / korvane::kEdidBlockBytes) __builtin_trap();
  } else if (!info.blocks.empty() || info.preferred_mode) {
    __builtin_trap();
  }
  if (info.preferred_mode && !std::isfinite(info.preferred_mode->refresh_hz)) __builtin_trap();
  if (info.name && !Printable(*info.name)) __builtin_trap();
  if (info.serial_text && !Printable(*info.serial_text)) __builtin_trap();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto name = korvane::FindPnpIdName(text, size >= 3 ? text.substr(0, 3) : text);
  g_sink = info.blocks.size() + (name ? name->size() : 0);
  return 0;
}
