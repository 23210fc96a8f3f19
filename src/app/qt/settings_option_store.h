#pragma once
// The options in QSettings("BrinlowSoft", "Korvane"): the registry key
// HKEY_CURRENT_USER\Software\BrinlowSoft\Korvane on Windows, the per-user
// settings file (~/.config/BrinlowSoft/Korvane.conf) on Linux.

#include "app/option_store.h"

namespace korvane {

class SettingsOptionStore : public OptionStore {
 public:
  bool KeyExists() const override;
  std::string ReadText(const std::string& name) const override;
  void WriteText(const std::string& name, const std::string& value) override;
};

}  // namespace korvane
