#include "platform/linux/fonts_linux.h"

#include <memory>

#include "platform/linux/fontconfig_library_linux.h"

namespace korvane {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { Fontconfig()->FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { Fontconfig()->FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { Fontconfig()->FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { Fontconfig()->FcFontSetDestroy(set); }
};

}  // namespace

std::vector<std::string> LinuxFontSource::FontFamilies() const {
  std::vector<std::string> families;
  const FontconfigLibrary* fc = Fontconfig();
  if (fc == nullptr) return families;
  // A configuration of our own, loaded from fontconfig's caches for this
  // report and released after it: it sees fonts installed since the last
  // report and leaves the library's global state alone.
  std::unique_ptr<FcConfig, ConfigDeleter> config(fc->FcInitLoadConfigAndFonts());
  if (!config) return families;
  std::unique_ptr<FcPattern, PatternDeleter> all(fc->FcPatternCreate());
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> family_only(fc->FcObjectSetBuild(FC_FAMILY, nullptr));
  if (!all || !family_only) return families;
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(fc->FcFontList(config.get(), all.get(), family_only.get()));
  if (!fonts) return families;
  for (int i = 0; i < fonts->nfont; ++i) {
    // A font may carry several family names (for example a typographic and
    // a legacy one); each is a family the user can choose.
    FcChar8* family = nullptr;
    for (int n = 0; fc->FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      families.emplace_back(reinterpret_cast<const char*>(family));
    }
  }
  return families;
}

}  // namespace korvane
