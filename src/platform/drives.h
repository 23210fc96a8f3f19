#pragma once
// Mounted volumes: kind, space, label, file system and serial.

namespace korvane {

class DriveSource {
 public:
  virtual ~DriveSource() = default;
};

}  // namespace korvane
