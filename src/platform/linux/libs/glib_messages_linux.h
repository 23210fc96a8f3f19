#pragma once
// GLib's own messages (dconf's warnings about an unwritable home, for
// example) are not the report's: they must not reach standard error, where
// only korvane-report's own messages belong.

namespace korvane {

// Routes GLib's log messages away from standard error when GLib is loaded
// in this process (linked or opened later); does nothing otherwise. Call it
// once GLib is loaded and before it is used; repeated calls are harmless.
void KeepGlibMessagesOffStandardError();

}  // namespace korvane
