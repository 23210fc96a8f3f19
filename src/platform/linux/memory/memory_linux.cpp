/*
 * Builds a MemoryStatus from several kernel sources. The text of /proc/meminfo is split into a key
 * map and reduced to four byte counts, with sysinfo() standing in when the text cannot be had or
 * lacks MemTotal. The address-space figures combine the mmap_min_addr setting, the probed highest
 * user address and the process's own maps listing. Nothing is cached, so each call of Status reads
 * everything anew.
 */
#include "platform/linux/memory/memory_linux.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <string>
#include <system_error>

#include "platform/linux/memory/address_space_linux.h"
#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

// "Key:   1234 kB" lines, values in bytes.
std::map<std::string, uint64_t, std::less<>> MeminfoValues(std::string_view text) {
  std::map<std::string, uint64_t, std::less<>> values;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view number = TrimBlanks(line.substr(colon + 1));
    uint64_t value = 0;
    // Parsing stops at the first non-digit: "1234 kB" gives 1234 with rest at " kB", and the unit
    // then scales it to 1263616 bytes. A line without a leading number, or with one too large for
    // 64 bits, is skipped.
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc()) continue;
    const bool in_kib =
        TrimBlanks(std::string_view(rest, static_cast<size_t>(number.data() + number.size() - rest))) == "kB";
    // emplace does not overwrite, so the first line wins should a key occur twice.
    values.emplace(std::string(line.substr(0, colon)), in_kib ? value * 1024 : value);
  }
  return values;
}

// Fallback when /proc is not mounted: the kernel's free memory is the best
// figure of what is available there.
Meminfo SysinfoFigures() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) throw std::system_error(errno, std::generic_category(), "cannot read memory status");
  // sysinfo counts in multiples of mem_unit; 0 is taken as single bytes so that the figures do not
  // vanish. The 64-bit type keeps the products below from wrapping where the counts are 32-bit.
  const uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
  // The order must match the fields of Meminfo: total, available, swap total, swap free.
  return {info.totalram * unit, info.freeram * unit, info.totalswap * unit, info.freeswap * unit};
}

uint64_t MinimumAppAddress() {
  const std::string text = ReadFirstLine("/proc/sys/vm/mmap_min_addr");
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole line has to be a number; an empty line or trailing text gives 0, which Status then
  // uses as the lower limit.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::optional<Meminfo> ParseMeminfo(std::string_view text) {
  const auto values = MeminfoValues(text);
  // The transparent comparator std::less<> lets find take a string_view without building a string
  // for each lookup.
  const auto value = [&values](std::string_view key) -> std::optional<uint64_t> {
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<uint64_t>(it->second);
  };
  const std::optional<uint64_t> total = value("MemTotal");
  if (!total) return std::nullopt;
  Meminfo info;
  info.total = *total;
  info.available = value("MemAvailable").value_or(value("MemFree").value_or(0));
  info.swap_total = value("SwapTotal").value_or(0);
  info.swap_free = value("SwapFree").value_or(0);
  return info;
}

MemoryStatus LinuxMemorySource::Status() const {
  const std::optional<std::string> text = ReadWholeFile("/proc/meminfo");
  std::optional<Meminfo> figures = text ? ParseMeminfo(*text) : std::nullopt;
  if (!figures) figures = SysinfoFigures();

  MemoryStatus status;
  status.physical_total = figures->total;
  status.physical_available = figures->available;
  // Commit figures are physical memory plus swap: 8 GiB of memory with 2 GiB of swap gives 10 GiB.
  status.commit_total = figures->total + figures->swap_total;
  status.commit_available = figures->available + figures->swap_free;
  status.min_app_address = MinimumAppAddress();
  status.max_app_address = HighestUserAddress();
  // HighestUserAddress gives 0 when it has no answer; the check then leaves the virtual figures at
  // their initial values and keeps the unsigned subtraction from wrapping. Both limits are
  // inclusive, hence the + 1: 0x10000 to 0x1FFFF is 0x10000 bytes.
  if (status.max_app_address > status.min_app_address) {
    status.virtual_total = status.max_app_address - status.min_app_address + 1;
    const std::string maps = ReadWholeFile("/proc/self/maps").value_or(std::string());
    const uint64_t mapped = MappedBytesWithin(maps, status.min_app_address, status.max_app_address);
    // The minimum keeps the difference from going below zero. An unreadable maps file counts as
    // nothing mapped, so everything is then reported available.
    status.virtual_available = status.virtual_total - std::min(mapped, status.virtual_total);
  }
  return status;
}

}  // namespace korvane
