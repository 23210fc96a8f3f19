#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/byte_to_binary.h"
#include "smbios/version_gate.h"

namespace korvane {

void GetPortConnectorInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::PortConnectorInfo, "ports", "No Port Connector Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TPortConnectorInformation& port) {
                    out.Firmware("Internal Reference Designator: ", port.InternalReferenceDesignatorStr());
                    out.Firmware("Internal Connector Type: ", port.GetConnectorType(port.InternalConnectorType()));
                    out.Firmware("External Reference Designator: ", port.ExternalReferenceDesignatorStr());
                    out.Firmware("External Connector Type: ", port.GetConnectorType(port.ExternalConnectorType()));
                    out.Firmware("Port Type: ", port.PortTypeStr());
                  });
}

void GetSystemSlotInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::SystemSlotInfo, "slots", "No System Slot  Info was found",
                  [](ReportBody& out, const TSmbiosReader& reader, const TSystemSlotInformation& slot) {
                    out.Firmware("Slot Designation: ", slot.SlotDesignationStr());
                    out.Firmware("Slot Type: ", slot.GetSlotType());
                    out.Firmware("Slot Data Bus Width: ", slot.GetSlotDataBusWidth());
                    out.Firmware("Current Usage: ", slot.GetCurrentUsage());
                    out.Firmware("Slot Length: ", slot.GetSlotLength());
                    out.Number("Slot ID: %.4x", slot.SlotID());
                    out.Text("Characteristics 1: ", ByteToBinary(slot.SlotCharacteristics1()));
                    out.Text("Characteristics 2: ", ByteToBinary(slot.SlotCharacteristics2()));
                    // Segment group and bus number exist from SMBIOS 2.6 on. The version text
                    // is compared by character codes, so "2.10" counts as older than "2.6".
                    if (SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.6")) {
                      out.Number("Segment Group Number: %.4x", slot.SegmentGroupNumber());
                      out.Number("Bus Number: %d", slot.BusNumber());
                    }
                  });
}

void GetOnBoardSystemInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::OnBoardSystemInfo, "devices", "No OnBoard System Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TOnBoardSystemInformation& device) {
                    // The whole byte, enabled bit included.
                    out.Number("Device Type: %d", device.DeviceType());
                    out.Firmware("Description: ", device.GetDescription());
                    out.Bool("Enabled: ", device.Enabled());
                    out.Firmware("Device Type Description: ", device.GetTypeDescription());
                    out.Blank();
                  });
}

}  // namespace korvane
