/*
 * Checks how memory figures are read from the kernel's texts and how the source puts them
 * together. The parsers for meminfo and for the list of mappings get literal text, so their sums
 * can be worked out by hand. The other two tests depend on the running machine: one probes the end
 * of the user address space with real mappings, the other compares the source with sysinfo.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include "platform/linux/memory/address_space_linux.h"
#include "platform/linux/memory/memory_linux.h"
#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

TEST(MeminfoTest, FiguresInBytesWithFallbacks) {
  const auto full = ParseMeminfo(
      "MemTotal:       24683548 kB\nMemFree:        23938152 kB\nMemAvailable:   24240556 kB\n"
      "SwapTotal:       2097148 kB\nSwapFree:        1048576 kB\nHugePages_Total:       0\n");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->total, 24683548ull * 1024);
  EXPECT_EQ(full->available, 24240556ull * 1024);
  EXPECT_EQ(full->swap_total, 2097148ull * 1024);
  EXPECT_EQ(full->swap_free, 1048576ull * 1024);

  // Older kernels have no MemAvailable, so MemFree stands in: 400 kB become 409600 bytes. Missing
  // swap lines mean no swap, but without MemTotal there is no result at all.
  const auto old_kernel = ParseMeminfo("MemTotal: 1000 kB\nMemFree: 400 kB\n");
  ASSERT_TRUE(old_kernel);
  EXPECT_EQ(old_kernel->available, 400u * 1024);
  EXPECT_EQ(old_kernel->swap_total, 0u);

  EXPECT_FALSE(ParseMeminfo("MemFree: 400 kB\n"));
  EXPECT_FALSE(ParseMeminfo(""));
}

TEST(AddressSpaceTest, MappedBytesAreClippedToTheRange) {
  const char* maps =
      "00001000-00003000 r-xp 00000000 08:01 1 /bin/x\n"
      "7ffff000-80001000 rw-p 00000000 00:00 0 [heap]\n"
      "ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0 [vsyscall]\n"
      "garbage\n";
  // The end of a mapping is exclusive, the limit of the range inclusive. 7ffff000-80001000
  // therefore gives only 1000h bytes up to 7fffffff, and the first mapping counts in full. The
  // next line starts at 2000h, which halves the first mapping and lets the second count in full.
  EXPECT_EQ(MappedBytesWithin(maps, 0x1000, 0x7fffffff), 0x2000u + 0x1000u);
  EXPECT_EQ(MappedBytesWithin(maps, 0x2000, 0xffffffff), 0x1000u + 0x2000u);
  // The limit is the largest 64-bit number, so adding 1 to it would wrap to 0. The mapping near
  // the top must still count.
  EXPECT_EQ(MappedBytesWithin(maps, 0, UINT64_MAX), 0x2000u + 0x2000u + 0x1000u);
  EXPECT_EQ(MappedBytesWithin("", 0, UINT64_MAX), 0u);
}

TEST(AddressSpaceTest, HighestUserAddressIsTheTopOfUserSpace) {
  const uint64_t highest = HighestUserAddress();
  ASSERT_NE(highest, 0u) << "the kernel refused every probe";
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  // The address is that of the last usable byte, so the one after it starts a page.
  EXPECT_EQ((highest + 1) % page, 0u);
  if (sizeof(void*) == 8) {
    EXPECT_GT(highest, UINT64_C(0xFFFFFFFF));
  }
  // The stack lies inside the user space; a page right at its top can be
  // mapped and the page above cannot.
  int local = 0;
  EXPECT_GT(highest, reinterpret_cast<uintptr_t>(&local));
  void* top = reinterpret_cast<void*>(static_cast<uintptr_t>(highest + 1 - page));
  // MAP_FIXED_NOREPLACE asks for exactly this place and fails with EEXIST if something is mapped
  // there, where MAP_FIXED would replace it. Either outcome shows that the page belongs to the
  // user space.
  void* placed = mmap(top, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (placed != MAP_FAILED) {
    EXPECT_EQ(placed, top);
    munmap(placed, page);
  } else {
    EXPECT_EQ(errno, EEXIST);
  }
  if (highest + 1 < UINTPTR_MAX - page) {  // the page above is outside
    // An address made from a number on purpose: the probe is of that place.
    void* above = reinterpret_cast<void*>(static_cast<uintptr_t>(highest + 1));  // NOLINT(performance-no-int-to-ptr)
    void* got = mmap(above, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    EXPECT_EQ(got, MAP_FAILED);
    if (got == MAP_FAILED) {
      // ENOMEM is the kernel's answer for a place beyond the user space; EEXIST would mean that
      // the page is inside and taken.
      EXPECT_EQ(errno, ENOMEM);
    } else {
      munmap(got, page);
    }
  }
}

TEST(LinuxMemorySourceTest, AgreesWithSysinfo) {
  struct sysinfo info {};
  ASSERT_EQ(sysinfo(&info), 0);
  const MemoryStatus status = LinuxMemorySource().Status();
  // sysinfo counts in units of mem_unit bytes. The cast comes before the multiplication so that
  // the product does not overflow where unsigned long has 32 bits.
  EXPECT_EQ(status.physical_total, static_cast<uint64_t>(info.totalram) * info.mem_unit);
  EXPECT_EQ(status.commit_total, status.physical_total + static_cast<uint64_t>(info.totalswap) * info.mem_unit);
  EXPECT_LE(status.physical_available, status.physical_total);
  EXPECT_LE(status.commit_available, status.commit_total);
  // Strictly less, because the running process itself occupies part of its address space.
  EXPECT_LT(status.virtual_available, status.virtual_total);
  // Both addresses belong to the range, hence the 1.
  EXPECT_EQ(status.virtual_total, status.max_app_address - status.min_app_address + 1);
  EXPECT_EQ(std::to_string(status.min_app_address), ReadFirstLine("/proc/sys/vm/mmap_min_addr"));
  EXPECT_EQ(status.extended_virtual_available, 0u);
}

}  // namespace
}  // namespace korvane
