/*
 * Keeps each option as a string in QSettings, opening a new object per call so that nothing is
 * cached in the class. A missing option reads as empty text.
 */
#include "app/qt/settings_option_store.h"

#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

namespace korvane {
namespace {

constexpr char kOrganization[] = "BrinlowSoft";
constexpr char kApplication[] = "Korvane";

}  // namespace

bool SettingsOptionStore::KeyExists() const {
#ifdef Q_OS_WIN
  // The key is looked up among the children of its parent, so the question is asked without
  // opening the key itself.
  QSettings parent(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + kOrganization, QSettings::NativeFormat);
  return parent.childGroups().contains(kApplication);
#else
  // One file holds the whole key.
  return QFileInfo::exists(QSettings(kOrganization, kApplication).fileName());
#endif
}

std::string SettingsOptionStore::ReadText(const std::string& name) const {
  // A fresh reader each time, so the file is read as it is now.
  QSettings settings(kOrganization, kApplication);
  const QVariant value = settings.value(QString::fromStdString(name));
  if (!value.isValid()) return {};
  // Other types do occur: a registry DWORD arrives as a number, and an unquoted comma in the
  // settings file makes a string list.
  if (value.typeId() != QMetaType::QString) throw std::runtime_error("Invalid data type for '" + name + "'");
  return value.toString().toStdString();
}

void SettingsOptionStore::WriteText(const std::string& name, const std::string& value) {
  QSettings settings(kOrganization, kApplication);
  settings.setValue(QString::fromStdString(name), QString::fromStdString(value));
  // setValue may change memory alone; sync writes it out now, so the status tested next covers
  // this write.
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    throw std::runtime_error("Failed to set data for '" + name + "' in " + settings.fileName().toStdString());
  }
}

}  // namespace korvane
