#pragma once
// The rpm package database, read through librpm when the system has it. The
// library is loaded at run time, so a system without rpm needs nothing.

#include <string>
#include <vector>

namespace korvane {

struct RpmPackage {
  std::string name;
  std::string version;  // [epoch:]version-release, as rpm prints it
  std::string architecture;
};

// Every package of the database in its own order (the order of
// installation). `database_folder` empty means the system's database
// (/usr/lib/sysimage/rpm, else /var/lib/rpm). Empty when no database file is
// there, librpm is absent or the database cannot be opened; nothing is ever
// created.
std::vector<RpmPackage> ReadRpmPackages(const std::string& database_folder = "");

}  // namespace korvane
