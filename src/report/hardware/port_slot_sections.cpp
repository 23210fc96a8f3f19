/*
 * Turns three kinds of SMBIOS record, port connectors, system slots and onboard devices, into
 * entries for the text report and the structured document at once. Each function hands
 * WriteEachRecord a reader accessor, a list key, a line for the empty case and a lambda that
 * writes one record. The order of calls inside a lambda is the order of the text lines. Where a
 * slot or device value is missing, null goes to the document through Model and the text line is
 * left out.
 */
#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/byte_to_binary.h"
#include "smbios/smbios_version_gates.h"

namespace korvane {

void GetPortConnectorInfo(ReportContext& ctx) {
  // The lambda leaves the reader unnamed because no field of a port depends on the SMBIOS version;
  // the slot lambda below needs it for its version gate.
  WriteEachRecord(ctx, &TSmbiosReader::PortConnectorInfo, "ports", "No Port Connector Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TPortConnectorInformation& port) {
                    out.Firmware("internal_reference_designator",
                                 "Internal Reference Designator: ", port.InternalReferenceDesignatorStr());
                    // The first key is for the decoded text, the second for the numeric code it
                    // was decoded from.
                    out.Coded({"internal_connector_type", "internal_connector_type_code"},
                              "Internal Connector Type: ", port.InternalConnectorTypeCoded());
                    out.Firmware("external_reference_designator",
                                 "External Reference Designator: ", port.ExternalReferenceDesignatorStr());
                    out.Coded({"external_connector_type", "external_connector_type_code"},
                              "External Connector Type: ", port.ExternalConnectorTypeCoded());
                    out.Coded({"port_type", "port_type_code"}, "Port Type: ", port.PortTypeCoded());
                  });
}

void GetSystemSlotInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::SystemSlotInfo, "slots", "No System Slot  Info was found",
                  [](ReportBody& out, const TSmbiosReader& reader, const TSystemSlotInformation& slot) {
                    out.Firmware("slot_designation", "Slot Designation: ", slot.SlotDesignationStr());
                    out.Coded({"slot_type", "slot_type_code"}, "Slot Type: ", slot.SlotTypeCoded());
                    out.Coded({"slot_data_bus_width", "slot_data_bus_width_code"},
                              "Slot Data Bus Width: ", slot.SlotDataBusWidthCoded());
                    out.Coded({"current_usage", "current_usage_code"}, "Current Usage: ", slot.CurrentUsageCoded());
                    out.Coded({"slot_length", "slot_length_code"}, "Slot Length: ", slot.SlotLengthCoded());
                    out.Number("slot_id", "Slot ID: %.4x", slot.SlotID());
                    // The text prints the bits, the document their names.
                    if (const auto flags = slot.SlotCharacteristics1()) {
                      // A structure that ends before this byte prints no line, while the Flags
                      // call after the test still runs and handles the missing value itself.
                      out.Put("Characteristics 1: ", Repeated(ByteToBinary(*flags)));
                    }
                    out.Flags({"characteristics_1", "characteristics_1_raw"}, slot.Characteristics1Bits());
                    // Tested on its own, since a structure can be long enough for the first
                    // characteristics byte and end before the second.
                    if (const auto flags = slot.SlotCharacteristics2()) {
                      out.Put("Characteristics 2: ", Repeated(ByteToBinary(*flags)));
                    }
                    out.Flags({"characteristics_2", "characteristics_2_raw"}, slot.Characteristics2Bits());
                    // The table's version decides here, not the presence of a value. Below the
                    // gate the text omits both lines and the document gets null, which a reader
                    // can tell from a real bus number 0.
                    if (SmbiosVersionOpens(reader.SmbiosVersion(), TSmbiosVersionGate::SlotSegmentAndBus)) {
                      out.Number("segment_group_number", "Segment Group Number: %.4x", slot.SegmentGroupNumber());
                      out.Number("bus_number", "Bus Number: %d", slot.BusNumber());
                    } else {
                      out.Model("segment_group_number", FieldValue());
                      out.Model("bus_number", FieldValue());
                    }
                  });
}

void GetOnBoardSystemInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::OnBoardSystemInfo, "devices", "No OnBoard System Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TOnBoardSystemInformation& device) {
                    // The whole byte, enabled bit included.
                    out.Number("device_type", "Device Type: %d", device.DeviceType());
                    out.Firmware("description", "Description: ", device.GetDescription());
                    // SMBIOS keeps the enabled flag in bit 7 and the type in the low seven bits,
                    // so an enabled device of type 3 prints as 131 on the Device Type line. The
                    // flag and the type's name are therefore also given apart.
                    if (const auto enabled = device.Enabled()) {
                      out.Bool("enabled", "Enabled: ", *enabled);
                    } else {
                      out.Model("enabled", FieldValue());
                    }
                    out.Coded({"device_type_description", "device_type_description_code"},
                              "Device Type Description: ", device.TypeCoded());
                    // This section asks for a blank after each device itself; the port and slot
                    // lambdas make no such call.
                    out.Blank();
                  });
}

}  // namespace korvane
