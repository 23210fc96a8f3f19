/*
 * Finds one rate in MHz by asking CPUID, then the cpufreq files, then timing the time-stamp
 * counter against a clock. A rate of 0 means unknown at each stage and hands control to the next
 * source. Only the timing has to wait, so ProcessorRateMhz passes it as a callback to
 * KeptTimeStampCounterMhz, which runs it when the cache file holds no usable rate for this boot.
 */
#include "platform/linux/cpu/cpu_frequency_linux.h"

#include <charconv>
#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "platform/linux/support/stamped_cache_linux.h"
#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

constexpr long kMeasureNanoseconds = 5'000'000;
constexpr std::string_view kKind = "korvane-tsc-cache 1";
constexpr const char* kBootId = "/proc/sys/kernel/random/boot_id";

// The whole line must be digits: empty text, trailing characters or an overflow all give 0, which
// the callers take as absent.
uint64_t KhzFile(const std::string& path) {
  const std::string text = ReadFirstLine(path);
  uint64_t khz = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), khz);
  return error == std::errc() && end == text.data() + text.size() ? khz : 0;
}

// The raw clock is not slewed by time synchronisation, which would distort the measured rate.
int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

uint32_t CpufreqMhz(const std::string& cpu_root) {
  const std::string folder = cpu_root + "/cpu0/cpufreq/";
  uint64_t khz = KhzFile(folder + "base_frequency");
  if (khz == 0) khz = KhzFile(folder + "cpuinfo_max_freq");
  // Rounds to the nearest MHz: 2899999 kHz gives 2900, and an absent 0 stays 0.
  return static_cast<uint32_t>((khz + 500) / 1000);
}

uint32_t MeasureTimeStampCounterMhz(const CpuidLeaves& leaves) {
#if defined(__x86_64__) || defined(__i386__)
  if (!HasTimeStampCounter(leaves)) return 0;
  // Sleeping rather than spinning: the count stays exact however long the
  // scheduler keeps this process off the processor.
  const int64_t start_ns = MonotonicNanoseconds();
  const uint64_t start_ticks = __rdtsc();
  timespec pause{0, kMeasureNanoseconds};
  // When a signal interrupts the sleep, nanosleep stores the time left in pause, so the loop
  // sleeps only the remainder.
  while (nanosleep(&pause, &pause) != 0) {
  }
  // Read in the same order as at the start, so the gap between the two
  // readings cancels out.
  const int64_t elapsed_ns = MonotonicNanoseconds() - start_ns;
  const uint64_t ticks = __rdtsc() - start_ticks;
  // Keeps the division below from dividing by zero. For 15,000,000 ticks in 5,000,000 ns it gives
  // 3000.
  if (elapsed_ns <= 0) return 0;
  // ticks per microsecond, rounded
  return static_cast<uint32_t>((ticks * 1000 + static_cast<uint64_t>(elapsed_ns) / 2) /
                               static_cast<uint64_t>(elapsed_ns));
#else
  (void)leaves;
  return 0;
#endif
}

uint32_t KeptTimeStampCounterMhz(const std::string& cache_file, const std::string& boot_id,
                                 const std::function<uint32_t()>& measure) {
  const IdentityRecipe nothing_else{};
  // Without a boot id, a kept rate could come from an earlier boot, so the cache is neither read
  // nor written.
  if (boot_id.empty()) return measure();
  if (const std::optional<CacheRecord> kept = ReadCacheRecord(cache_file, kKind)) {
    uint32_t mhz = 0;
    // A record holds the boot id, then the rate. Any other number of values gives empty text,
    // which fails to parse and leads to a new measurement.
    const std::string_view text = kept->values.size() == 2 ? kept->values[1] : std::string_view();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mhz);
    if (kept->values.size() == 2 && kept->values[0] == boot_id && error == std::errc() &&
        end == text.data() + text.size() && mhz != 0 && IdentityHolds(nothing_else, kept->identity)) {
      return mhz;
    }
  }
  const uint32_t mhz = measure();
  if (mhz != 0 && !cache_file.empty()) {
    WriteCacheRecord(cache_file, kKind, CacheRecord{CurrentIdentity(nothing_else, {}), {boot_id, std::to_string(mhz)}});
  }
  return mhz;
}

uint32_t ProcessorRateMhz(const CpuidLeaves& leaves, const std::string& cpu_root) {
  if (leaves.leaf16_eax != 0) return leaves.leaf16_eax;
  if (const uint32_t mhz = CpufreqMhz(cpu_root); mhz != 0) return mhz;
  // Answers before the boot id or the cache file is touched.
  if (!HasTimeStampCounter(leaves)) return 0;
  return KeptTimeStampCounterMhz(UserCacheFile("tsc-rate"), ReadFirstLine(kBootId),
                                 [&] { return MeasureTimeStampCounterMhz(leaves); });
}

}  // namespace korvane
