#pragma once
// GIO (with GLib and GObject behind it), opened when the user has desktop
// settings to read.

#include <gio/gio.h>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {

// clang-format off
#define KORVANE_GIO_FUNCTIONS(F)                                                                              \
  F(g_filename_from_uri)                                                                                      \
  F(g_free)                                                                                                   \
  F(g_object_unref)                                                                                           \
  F(g_settings_get_boolean)                                                                                   \
  F(g_settings_get_double) F(g_settings_get_int) F(g_settings_get_string) F(g_settings_new_full)              \
      F(g_settings_schema_has_key) F(g_settings_schema_source_get_default) F(g_settings_schema_source_lookup) \
          F(g_settings_schema_unref)
// clang-format on
KORVANE_LIBRARY_TABLE(GioLibrary, KORVANE_GIO_FUNCTIONS)

inline const GioLibrary* Gio() { return OnceLoaded<GioLibrary, kGioSonames>(); }

}  // namespace korvane
