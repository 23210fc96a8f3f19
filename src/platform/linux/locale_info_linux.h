/*
 * Derives a locale source from LocaleSource without adding members.
 */
#pragma once

#include "platform/locale_info.h"

namespace korvane {

class LinuxLocaleSource : public LocaleSource {
 public:
};

}  // namespace korvane
