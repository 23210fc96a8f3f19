#pragma once
// libblkid, opened when a volume's label or serial is read.

#include <blkid/blkid.h>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {

// clang-format off
#define KORVANE_BLKID_FUNCTIONS(F) \
  F(blkid_devno_to_devname)        \
  F(blkid_do_safeprobe)            \
  F(blkid_free_probe)              \
  F(blkid_new_probe_from_filename) \
  F(blkid_probe_enable_superblocks) F(blkid_probe_lookup_value) F(blkid_probe_set_superblocks_flags)
// clang-format on
KORVANE_LIBRARY_TABLE(BlkidLibrary, KORVANE_BLKID_FUNCTIONS)

inline const BlkidLibrary* Blkid() { return OnceLoaded<BlkidLibrary, kBlkidSonames>(); }

}  // namespace korvane
