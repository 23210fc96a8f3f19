#pragma once
// Record classes of structure types 26, 27, 28 and 29.

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 26, Voltage Probe.
class TVoltageProbeInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWVoltageProbeInfo() const { return Raw(); }
};

// Type 27, Cooling Device.
class TCoolingDeviceInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWCoolingDeviceInfo() const { return Raw(); }
};

// Type 28, Temperature Probe.
class TTemperatureProbeInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWTemperatureProbeInfo() const { return Raw(); }
};

// Type 29, Electrical Current Probe.
class TElectricalCurrentProbeInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWElectricalCurrentProbeInfo() const { return Raw(); }
};

}  // namespace korvane
