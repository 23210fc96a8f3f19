#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/byte_to_binary.h"
#include "smbios/smbios_version_gates.h"

namespace korvane {

void GetPortConnectorInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::PortConnectorInfo, "ports", "No Port Connector Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TPortConnectorInformation& port) {
                    out.Firmware("internal_reference_designator",
                                 "Internal Reference Designator: ", port.InternalReferenceDesignatorStr());
                    out.Firmware("internal_connector_type",
                                 "Internal Connector Type: ", port.GetConnectorType(port.InternalConnectorType()));
                    out.Firmware("external_reference_designator",
                                 "External Reference Designator: ", port.ExternalReferenceDesignatorStr());
                    out.Firmware("external_connector_type",
                                 "External Connector Type: ", port.GetConnectorType(port.ExternalConnectorType()));
                    out.Firmware("port_type", "Port Type: ", port.PortTypeStr());
                  });
}

void GetSystemSlotInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::SystemSlotInfo, "slots", "No System Slot  Info was found",
                  [](ReportBody& out, const TSmbiosReader& reader, const TSystemSlotInformation& slot) {
                    out.Firmware("slot_designation", "Slot Designation: ", slot.SlotDesignationStr());
                    out.Firmware("slot_type", "Slot Type: ", slot.GetSlotType());
                    out.Firmware("slot_data_bus_width", "Slot Data Bus Width: ", slot.GetSlotDataBusWidth());
                    out.Firmware("current_usage", "Current Usage: ", slot.GetCurrentUsage());
                    out.Firmware("slot_length", "Slot Length: ", slot.GetSlotLength());
                    out.Number("slot_id", "Slot ID: %.4x", slot.SlotID());
                    if (const auto flags = slot.SlotCharacteristics1()) {
                      out.Text("characteristics_1", "Characteristics 1: ", ByteToBinary(*flags));
                    }
                    if (const auto flags = slot.SlotCharacteristics2()) {
                      out.Text("characteristics_2", "Characteristics 2: ", ByteToBinary(*flags));
                    }
                    if (SmbiosVersionOpens(reader.SmbiosVersion(), TSmbiosVersionGate::SlotSegmentAndBus)) {
                      out.Number("segment_group_number", "Segment Group Number: %.4x", slot.SegmentGroupNumber());
                      out.Number("bus_number", "Bus Number: %d", slot.BusNumber());
                    }
                  });
}

void GetOnBoardSystemInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::OnBoardSystemInfo, "devices", "No OnBoard System Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TOnBoardSystemInformation& device) {
                    // The whole byte, enabled bit included.
                    out.Number("device_type", "Device Type: %d", device.DeviceType());
                    out.Firmware("description", "Description: ", device.GetDescription());
                    if (const auto enabled = device.Enabled()) out.Bool("enabled", "Enabled: ", *enabled);
                    out.Firmware("device_type_description", "Device Type Description: ", device.GetTypeDescription());
                    out.Blank();
                  });
}

}  // namespace korvane
