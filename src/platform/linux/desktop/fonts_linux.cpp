/*
 * Answers the font source's family query from the shared fontconfig values, without enumerating
 * fonts here.
 */
#include "platform/linux/desktop/fonts_linux.h"

#include "platform/linux/desktop/fontconfig_values_linux.h"

namespace korvane {

std::vector<std::string> LinuxFontSource::FontFamilies() const { return SharedFontconfigValues().Values().families; }

}  // namespace korvane
