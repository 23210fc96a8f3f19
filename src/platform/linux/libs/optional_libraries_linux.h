#pragma once
// Every native library the Linux back end opens at run time, by soname, in
// the order tried. None is needed to start: a missing one leaves the values
// it would give in their unknown form. Packages list them as recommended.

namespace korvane {

inline constexpr const char* kX11Sonames[] = {"libX11.so.6"};                // keyboard, screen, mouse, windows
inline constexpr const char* kXrandrSonames[] = {"libXrandr.so.2"};          // the screen's mode
inline constexpr const char* kX11XcbSonames[] = {"libX11-xcb.so.1"};         // window list, all at once
inline constexpr const char* kXcbSonames[] = {"libxcb.so.1"};                // (libX11 loads it anyway)
inline constexpr const char* kCupsSonames[] = {"libcups.so.2"};              // printers
inline constexpr const char* kGioSonames[] = {"libgio-2.0.so.0"};            // desktop settings (GSettings)
inline constexpr const char* kEglSonames[] = {"libEGL.so.1"};                // OpenGL version
inline constexpr const char* kFontconfigSonames[] = {"libfontconfig.so.1"};  // fonts, font smoothing
inline constexpr const char* kBlkidSonames[] = {"libblkid.so.1"};            // volume labels and serials
inline constexpr const char* kRpmSonames[] = {"librpm.so.10", "librpm.so.9", "librpm.so.8"};  // rpm packages

}  // namespace korvane
