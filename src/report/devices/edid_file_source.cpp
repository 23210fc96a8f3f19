/*
 * Reads an EDID from a file and presents it as a single monitor, in place of the outputs of the
 * real system. ReadEdidFile checks the bytes first, and the source object then copies them into
 * the list it returns.
 */
#include "report/devices/edid_file_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "edid/edid_decoder.h"

namespace korvane {
namespace {

constexpr size_t kMaxEdidBlocks = 256;  // the base block and 255 extensions at most

}  // namespace

std::vector<uint8_t> ReadEdidFile(const std::string& path) {
  std::error_code error;
  // Tested first because on some systems a folder opens without error and fails only when read. A
  // path that does not exist gives false here and is reported by the open below.
  if (std::filesystem::is_directory(path, error)) {
    throw std::runtime_error("Cannot read the EDID file " + path + ": it is a folder");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("Cannot read the EDID file " + path + ": " + std::strerror(errno));
  }
  constexpr size_t kLimit = kMaxEdidBlocks * kEdidBlockBytes;
  // The one extra byte reveals a file over the limit without reading the rest of it.
  std::vector<uint8_t> bytes(kLimit + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the end and fail bits but not the bad bit, so a short read
  // is normal and gcount() gives its size.
  if (in.bad()) throw std::runtime_error("Cannot read the EDID file " + path);
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > kLimit) {
    throw std::runtime_error("The EDID file " + path + " is larger than any EDID (" + std::to_string(kLimit) +
                             " bytes at most)");
  }
  if (bytes.size() < kEdidBlockBytes) {
    throw std::runtime_error("The EDID file " + path + " is too short: " + std::to_string(bytes.size()) +
                             " bytes, an EDID has at least " + std::to_string(kEdidBlockBytes));
  }
  if (DecodeEdid(bytes).status == EdidStatus::kBadHeader) {
    throw std::runtime_error("The file " + path + " is no EDID: it does not start with the EDID header");
  }
  return bytes;
}

DeviceList<MonitorOutput> EdidFileMonitorSource::MonitorOutputs() const {
  DeviceList<MonitorOutput> list;
  list.state = DeviceListState::kListed;
  MonitorOutput output;
  // The path takes the connector's place, so the report shows where the EDID came from.
  output.connector = path_;
  output.edid = edid_;
  list.items.push_back(std::move(output));
  return list;
}

}  // namespace korvane
