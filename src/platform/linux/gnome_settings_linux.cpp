/*
 * Reads mouse, animation and wallpaper settings from GSettings and converts GNOME's values into
 * the program's own. ReadGnomeSettings opens one SchemaReader per schema and leaves a field absent
 * when its schema or key is missing. The other functions are separate conversions of the raw
 * values it returns: the picture option, the picture URI and the mouse speed.
 */
#include "platform/linux/gnome_settings_linux.h"
#include "platform/linux/glib_messages_linux.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace korvane {
namespace {

struct GObjectUnref {
  void operator()(void* p) const { g_object_unref(p); }
};

struct SchemaUnref {
  void operator()(GSettingsSchema* s) const { g_settings_schema_unref(s); }
};

// One schema's settings, or nothing when the schema is not installed.
class SchemaReader {
 public:
  explicit SchemaReader(const char* id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) return;
    // Looked up first because GSettings aborts the process when asked to open a schema that is not
    // installed. TRUE also searches the parent sources.
    schema_.reset(g_settings_schema_source_lookup(source, id, TRUE));
    if (schema_) settings_.reset(g_settings_new_full(schema_.get(), nullptr, nullptr));
  }

  template <typename T, typename Get>
  std::optional<T> Value(const char* key, Get get) const {
    // Reading a key the schema lacks would also abort the process, so the key is checked before
    // get runs.
    if (!settings_ || !g_settings_schema_has_key(schema_.get(), key)) return std::nullopt;
    return get(static_cast<GSettings*>(settings_.get()), key);
  }

  std::optional<std::string> Text(const char* key) const {
    return Value<std::string>(key, [](GSettings* s, const char* k) {
      gchar* value = g_settings_get_string(s, k);
      std::string text = value == nullptr ? "" : value;
      g_free(value);
      return text;
    });
  }

 private:
  std::unique_ptr<GSettingsSchema, SchemaUnref> schema_;
  std::unique_ptr<void, GObjectUnref> settings_;
};

// The names are GNOME's picture-options values. "centered", "wallpaper" and "none" share the
// number 0 and differ only in their flags.
constexpr std::pair<std::string_view, WallpaperPlacement> kPlacements[] = {
    {"centered", {0, false, true}}, {"stretched", {2, false, true}}, {"scaled", {6, false, true}},
    {"zoom", {10, false, true}},    {"spanned", {22, false, true}},  {"wallpaper", {0, true, true}},
    {"none", {0, false, false}},
};

}  // namespace

GnomeSettings ReadGnomeSettings() {
  KeepGlibMessagesOffStandardError();
  GnomeSettings out;
  const SchemaReader mouse("org.gnome.desktop.peripherals.mouse");
  out.double_click_ms = mouse.Value<int>("double-click", g_settings_get_int);
  out.mouse_speed = mouse.Value<double>("speed", g_settings_get_double);
  const SchemaReader interface("org.gnome.desktop.interface");
  out.animations = interface.Value<bool>(
      "enable-animations", [](GSettings* s, const char* k) { return g_settings_get_boolean(s, k) != FALSE; });
  const SchemaReader background("org.gnome.desktop.background");
  out.picture_uri = background.Text("picture-uri");
  out.picture_options = background.Text("picture-options");
  return out;
}

WallpaperPlacement PlacementOfPictureOptions(std::string_view options) {
  for (const auto& [name, placement] : kPlacements) {
    if (name == options) return placement;
  }
  // An unknown option gives a value-initialized placement, not an entry of the table.
  return {};
}

std::string FilePathOfUri(const std::string& uri) {
  if (uri.empty()) return {};
  gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
  if (path == nullptr) return {};
  std::string text(path);
  g_free(path);
  return text;
}

int MouseSpeedSetting(double gnome_speed) {
  // Out-of-range speeds are clamped first, so the result stays within 1..20. A speed of -0.5 gives
  // 5.5, which lround takes to 6; 0.5 gives 15.
  const double s = std::clamp(gnome_speed, -1.0, 1.0);
  // -1..0 onto 1..10 and 0..1 onto 10..20.
  const double setting = s <= 0 ? 10 + s * 9 : 10 + s * 10;
  return static_cast<int>(std::lround(setting));
}

}  // namespace korvane
