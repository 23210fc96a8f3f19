#pragma once
// Libraries the sources load write warnings of their own to standard error
// (Mesa: "Failed to create ... for shader cache", fontconfig: "No writable
// cache directories") when a cache folder cannot be made. While a
// StandardErrorSilenced lives, descriptor 2 leads to /dev/null, so that
// standard error carries only the program's own lines; the command line
// writes those through a descriptor of its own, which this does not touch.
// Uses from several threads at once are counted: the last one to end gives
// descriptor 2 back.

namespace korvane {

class StandardErrorSilenced {
 public:
  StandardErrorSilenced();
  ~StandardErrorSilenced();
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;
};

}  // namespace korvane
