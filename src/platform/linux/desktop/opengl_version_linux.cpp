#include "platform/linux/desktop/opengl_version_linux.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <future>
#include <mutex>

#include "platform/linux/libs/egl_library_linux.h"
#include "platform/linux/desktop/opengl_cache_linux.h"
#include "platform/linux/support/quiet_standard_error_linux.h"

namespace korvane {
namespace {

constexpr unsigned kGlVersion = 0x1F02;  // GL_VERSION
using GetStringFn = const unsigned char* (*)(unsigned);

bool HasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name)) {
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// A display that needs no window system: Mesa's surfaceless platform, else
// the first EGL device. The default display is not used, as it may try to
// reach the X server.
EGLDisplay WindowlessDisplay(const EglLibrary* egl) {
  const char* client = egl->eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto get_platform_display =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(egl->eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (get_platform_display == nullptr) return EGL_NO_DISPLAY;
  if (HasExtension(client, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) return display;
  }
  auto query_devices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(egl->eglGetProcAddress("eglQueryDevicesEXT"));
  if (HasExtension(client, "EGL_EXT_platform_device") && query_devices != nullptr) {
    EGLDeviceEXT device = nullptr;
    EGLint count = 0;
    if (query_devices(1, &device, &count) && count > 0) {
      return get_platform_display(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
    }
  }
  return EGL_NO_DISPLAY;
}

std::mutex g_probe_mutex;
std::shared_future<std::string> g_probe;

OpenGlCachePlaces DefaultPlaces() {
  OpenGlCachePlaces places;
  places.cache_file = DefaultOpenGlCacheFile();
  return places;
}

std::string ProbeNow(const OpenGlCachePlaces& places) {
  return ProbeAndKeepOpenGlVersion(places, [] {
    return OpenGlProbeResult{ReadOpenGlVersion(), MappedFilesOfThisProcess()};
  });
}

// The cached version at once (a file read and a few stats), else the
// driver's: in the background when `launch` says so.
std::shared_future<std::string> VersionFuture(std::launch launch) {
  OpenGlCachePlaces places = DefaultPlaces();
  if (std::optional<std::string> kept = KeptOpenGlVersion(places)) {
    std::promise<std::string> ready;
    ready.set_value(*std::move(kept));
    return ready.get_future().share();
  }
  return std::async(launch, [places = std::move(places)] { return ProbeNow(places); }).share();
}

}  // namespace

// A warm cache starts no thread: checking it costs less than starting one.
void StartOpenGlVersionProbe() {
  const std::lock_guard<std::mutex> lock(g_probe_mutex);
  if (!g_probe.valid()) g_probe = VersionFuture(std::launch::async);
}

std::string OpenGlVersion() {
  std::shared_future<std::string> probe;
  {
    const std::lock_guard<std::mutex> lock(g_probe_mutex);
    if (!g_probe.valid()) g_probe = VersionFuture(std::launch::deferred);
    probe = g_probe;
  }
  return probe.get();
}

std::string ReadOpenGlVersion() {
  // Mesa tells standard error when it cannot make its shader cache folder
  // (XDG_CACHE_HOME unwritable); the driver's loading and use are kept quiet.
  const StandardErrorSilenced quiet;
  const EglLibrary* egl = Egl();
  if (egl == nullptr) return {};
  EGLDisplay display = WindowlessDisplay(egl);
  if (display == EGL_NO_DISPLAY) return {};
  EGLint major = 0, minor = 0;
  if (!egl->eglInitialize(display, &major, &minor)) return {};
  std::string version;
  const char* extensions = egl->eglQueryString(display, EGL_EXTENSIONS);
  if (egl->eglBindAPI(EGL_OPENGL_API) && HasExtension(extensions, "EGL_KHR_surfaceless_context")) {
    // A context needs a config unless the driver allows none.
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!HasExtension(extensions, "EGL_KHR_no_config_context")) {
      const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
      if (!egl->eglChooseConfig(display, attributes, &config, 1, &found) || found == 0) config = nullptr;
    }
    EGLContext context = egl->eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context != EGL_NO_CONTEXT) {
      if (egl->eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        auto get_string = reinterpret_cast<GetStringFn>(egl->eglGetProcAddress("glGetString"));
        const unsigned char* text = get_string != nullptr ? get_string(kGlVersion) : nullptr;
        if (text != nullptr) version = reinterpret_cast<const char*>(text);
        egl->eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      }
      egl->eglDestroyContext(display, context);
    }
  }
  egl->eglTerminate(display);
  return version;
}

}  // namespace korvane
