#pragma once
// fontconfig, opened when a font value is read.

#include <fontconfig/fontconfig.h>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {

// clang-format off
#define KORVANE_FONTCONFIG_FUNCTIONS(F)                                                                         \
  F(FcConfigDestroy)                                                                                            \
  F(FcConfigGetConfigDirs)                                                                                      \
  F(FcConfigGetConfigFiles)                                                                                     \
  F(FcConfigGetFontDirs)                                                                                        \
  F(FcConfigSubstitute)                                                                                         \
  F(FcDefaultSubstitute)                                                                                        \
  F(FcFontList)                                                                                                 \
  F(FcFontSetDestroy)                                                                                           \
  F(FcInitLoadConfigAndFonts)                                                                                   \
  F(FcObjectSetBuild)                                                                                           \
  F(FcObjectSetDestroy)                                                                                         \
  F(FcPatternCreate)                                                                                            \
  F(FcPatternDestroy)                                                                                           \
  F(FcPatternGetBool)                                                                                           \
  F(FcPatternGetString)                                                                                         \
  F(FcStrListDone)                                                                                              \
  F(FcStrListNext)
// clang-format on
KORVANE_LIBRARY_TABLE(FontconfigLibrary, KORVANE_FONTCONFIG_FUNCTIONS)

inline const FontconfigLibrary* Fontconfig() { return OnceLoaded<FontconfigLibrary, kFontconfigSonames>(); }

}  // namespace korvane
