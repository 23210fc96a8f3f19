/*
 * Reads a few GNOME desktop settings through GIO and converts them to Windows-style values.
 * ReadGnomeSettings first checks that the user has settings at all, then opens one SchemaReader
 * per schema and copies each key into an optional, so an absent library, schema or key leaves that
 * value unset. The remaining functions are independent converters for the raw values: picture
 * options to a placement, a URI to a path, and pointer speed to the 1-20 scale.
 */
#include "platform/linux/desktop/gnome_settings_linux.h"
#include "platform/linux/libs/glib_messages_linux.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/linux/libs/gio_library_linux.h"

namespace korvane {
namespace {

struct GObjectUnref {
  void operator()(void* p) const { Gio()->g_object_unref(p); }
};

struct SchemaUnref {
  void operator()(GSettingsSchema* s) const { Gio()->g_settings_schema_unref(s); }
};

// One schema's settings, or nothing when the schema is not installed.
class SchemaReader {
 public:
  // The schema is looked up before any settings object is made, because GSettings aborts the
  // process when asked for a schema that is not installed. TRUE extends the lookup to the parent
  // sources, so schemas outside the first data directory are found too.
  SchemaReader(const GioLibrary* gio, const char* id) : gio_(gio) {
    GSettingsSchemaSource* source = gio->g_settings_schema_source_get_default();
    if (source == nullptr) return;
    schema_.reset(gio->g_settings_schema_source_lookup(source, id, TRUE));
    if (schema_) settings_.reset(gio->g_settings_new_full(schema_.get(), nullptr, nullptr));
  }

  template <typename T, typename Get>
  std::optional<T> Value(const char* key, Get get) const {
    // Reading a key the schema lacks also aborts inside GLib, so an older or newer schema without
    // the key has to be caught here.
    if (!settings_ || !gio_->g_settings_schema_has_key(schema_.get(), key)) return std::nullopt;
    return get(static_cast<GSettings*>(settings_.get()), key);
  }

  std::optional<std::string> Text(const char* key) const {
    return Value<std::string>(key, [this](GSettings* s, const char* k) {
      gchar* value = gio_->g_settings_get_string(s, k);
      std::string text = value == nullptr ? "" : value;
      // The string GSettings returns belongs to the caller; it is released once the text is
      // copied.
      gio_->g_free(value);
      return text;
    });
  }

 private:
  const GioLibrary* gio_;
  std::unique_ptr<GSettingsSchema, SchemaUnref> schema_;
  // Declared after schema_, so the settings object is released before the schema it was made from.
  std::unique_ptr<void, GObjectUnref> settings_;
};

constexpr std::pair<std::string_view, WallpaperPlacement> kPlacements[] = {
    {"centered", {0, false, true}}, {"stretched", {2, false, true}}, {"scaled", {6, false, true}},
    {"zoom", {10, false, true}},    {"spanned", {22, false, true}},  {"wallpaper", {0, true, true}},
    {"none", {0, false, false}},
};

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string UserDconfDatabase() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and the path falls
  // back to HOME.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/dconf/user";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return std::string(home) + "/.config/dconf/user";
}

bool UserDesktopSettingsExist() {
  if (IsSet("XDG_CURRENT_DESKTOP") || IsSet("DESKTOP_SESSION")) return true;
  const char* type = std::getenv("XDG_SESSION_TYPE");
  if (type != nullptr && (std::string_view(type) == "x11" || std::string_view(type) == "wayland")) return true;
  const std::string database = UserDconfDatabase();
  struct stat st {};
  return !database.empty() && stat(database.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

GnomeSettings ReadGnomeSettings() {
  KeepGlibMessagesOffStandardError();
  GnomeSettings out;
  // Without a session or settings of the user's own, GSettings would only
  // answer with the schemas' defaults.
  if (!UserDesktopSettingsExist()) return out;
  const GioLibrary* gio = Gio();
  if (gio == nullptr) return out;
  const SchemaReader mouse(gio, "org.gnome.desktop.peripherals.mouse");
  out.double_click_ms = mouse.Value<int>("double-click", gio->g_settings_get_int);
  out.mouse_speed = mouse.Value<double>("speed", gio->g_settings_get_double);
  const SchemaReader interface(gio, "org.gnome.desktop.interface");
  out.animations = interface.Value<bool>(
      "enable-animations", [gio](GSettings* s, const char* k) { return gio->g_settings_get_boolean(s, k) != FALSE; });
  const SchemaReader background(gio, "org.gnome.desktop.background");
  out.picture_uri = background.Text("picture-uri");
  out.picture_options = background.Text("picture-options");
  return out;
}

WallpaperPlacement PlacementOfPictureOptions(std::string_view options) {
  for (const auto& [name, placement] : kPlacements) {
    if (name == options) return placement;
  }
  // An option that is not in the table gives the default placement: style 0, not tiled, picture
  // shown.
  return {};
}

std::string FilePathOfUri(const std::string& uri) {
  if (uri.empty()) return {};
  const GioLibrary* gio = Gio();
  if (gio == nullptr) return {};
  gchar* path = gio->g_filename_from_uri(uri.c_str(), nullptr, nullptr);
  if (path == nullptr) return {};
  std::string text(path);
  gio->g_free(path);
  return text;
}

int MouseSpeedSetting(double gnome_speed) {
  const double s = std::clamp(gnome_speed, -1.0, 1.0);
  // -1..0 onto 1..10 and 0..1 onto 10..20.
  const double setting = s <= 0 ? 10 + s * 9 : 10 + s * 10;
  // lround takes halves away from zero: -0.5 gives 10 - 4.5 = 5.5 and so 6, and 0.25 gives 12.5
  // and so 13. The ends -1 and 1 give exactly 1 and 20, and the clamp keeps larger inputs within
  // them.
  return static_cast<int>(std::lround(setting));
}

}  // namespace korvane
