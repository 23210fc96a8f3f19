#include "platform/linux/memory/address_space_linux.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace korvane {
namespace {

// Whether the page at this index lies in user space. The kernel refuses a
// fixed mapping above the user space with ENOMEM; a page in use gives EEXIST
// and one below vm.mmap_min_addr EPERM, both inside.
bool IsUserPage(uint64_t index, uint64_t page_size) {
  const uintptr_t address = static_cast<uintptr_t>(index * page_size);
  void* wanted = reinterpret_cast<void*>(address);
  void* placed =
      mmap(wanted, page_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
  if (placed == MAP_FAILED) return errno != ENOMEM;
  munmap(placed, page_size);
  // A kernel that does not know MAP_FIXED_NOREPLACE takes the address as a
  // hint only; a page placed elsewhere proves nothing.
  return placed == wanted;
}

// Where user space usually ends (its first address outside): x86-64 with four
// and five paging levels (which keep back the last page), 64-bit Arm with 48,
// 39, 42 and 52 address bits, a 32-bit process on a 64-bit kernel, and the
// 3 GiB and 2 GiB splits of 32-bit kernels. Trying them first spares the
// bisection's hundred system calls.
constexpr uint64_t kUsualEnds[] = {(UINT64_C(1) << 47) - 4096, (UINT64_C(1) << 56) - 4096, UINT64_C(1) << 48,
                                   UINT64_C(1) << 39,          UINT64_C(1) << 42,          UINT64_C(1) << 52,
                                   UINT64_C(0xFFFFE000),       UINT64_C(0xC0000000),       UINT64_C(0x80000000)};

}  // namespace

uint64_t HighestUserAddress() {
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return 0;
  const uint64_t page_size = static_cast<uint64_t>(page);
  // Page 0 is taken as inside without asking (mapping it is never wanted);
  // the last page of the pointer range is always the kernel's.
  uint64_t inside = 0;
  uint64_t outside = static_cast<uint64_t>(UINTPTR_MAX) / page_size;
  // A usual end is proven by its two pages: the one below it inside, its own
  // outside.
  for (const uint64_t end : kUsualEnds) {
    const uint64_t index = end / page_size;
    if (end % page_size != 0 || index >= outside) continue;
    if (IsUserPage(index - 1, page_size) && !IsUserPage(index, page_size)) return end - 1;
  }
  while (outside - inside > 1) {
    const uint64_t middle = inside + (outside - inside) / 2;
    (IsUserPage(middle, page_size) ? inside : outside) = middle;
  }
  if (inside == 0) return 0;  // no answer from the kernel
  return (inside + 1) * page_size - 1;
}

uint64_t MappedBytesWithin(std::string_view maps, uint64_t low, uint64_t high) {
  uint64_t total = 0;
  while (!maps.empty()) {
    const size_t end = maps.find('\n');
    const std::string_view line = maps.substr(0, end);
    maps = end == std::string_view::npos ? std::string_view() : maps.substr(end + 1);
    // "start-end perms ..." in hexadecimal; end is exclusive.
    uint64_t first = 0;
    uint64_t last = 0;
    const char* text = line.data();
    const char* text_end = line.data() + line.size();
    auto parsed = std::from_chars(text, text_end, first, 16);
    if (parsed.ec != std::errc() || parsed.ptr == text_end || *parsed.ptr != '-') continue;
    parsed = std::from_chars(parsed.ptr + 1, text_end, last, 16);
    if (parsed.ec != std::errc() || last <= first) continue;
    const uint64_t from = std::max(first, low);
    const uint64_t to = high == UINT64_MAX ? last : std::min(last, high + 1);
    if (to > from) total += to - from;
  }
  return total;
}

}  // namespace korvane
