/*
 * Lists the monitor outputs and, for each, what its EDID says. Every output's bytes are decoded
 * once, and the outcome decides how the rest of the record is written: decoded values appear in
 * text and document, otherwise the members remain in the document as unknown and stay out of the
 * text. The monitor source serves twice, first for the outputs and then to turn PNP ids into
 * makers' names.
 */
#include <array>

#include "edid/edid_decoder.h"
#include "report/devices/device_lines.h"
#include "report/devices/device_sections.h"

namespace korvane {
namespace {

// In the order of ConnectorStatus.
constexpr std::array<CodedWord, 3> kConnectorStates = {{
    {"unknown", "Unknown"},
    {"connected", "Connected"},
    {"disconnected", "Disconnected"},
}};

// What became of the output's EDID.
CodedWord EdidState(const MonitorOutput& output, const EdidInfo& info) {
  // Comes before the decoder's status, so an output without any EDID is reported as having none
  // and not as having one that is too short.
  if (output.edid.empty()) return {"none", "None"};
  switch (info.status) {
    case EdidStatus::kDecoded:
      return {"decoded", "Decoded"};
    case EdidStatus::kTooShort:
      return {"too_short", "Too short to decode"};
    case EdidStatus::kBadHeader:
      return {"bad_header", "Not an EDID (no EDID header)"};
  }
  return {"none", "None"};
}

// Gives a value only when it is known. The argument is evaluated in both cases, so the expression
// passed in must be valid even when nothing was decoded.
template <typename T>
std::optional<T> If(bool known, T value) {
  return known ? std::optional<T>(value) : std::nullopt;
}

void WritePreferredMode(ReportBody& body, const std::optional<EdidMode>& mode, uint8_t marks) {
  if (!mode) {
    // All four members are written even without a mode, so the document keeps the same shape. Only
    // the first has a text, which makes the line read "Preferred Mode: Unknown" once.
    const Field unknown[] = {
        {"preferred_width", FieldValue(), Unit::kNone, marks, kUnknownText},
        {"preferred_height", FieldValue(), Unit::kNone, marks, ""},
        {"preferred_refresh_hz", FieldValue(), Unit::kHertz, marks, ""},
        {"preferred_interlaced", FieldValue(), Unit::kNone, marks, ""},
    };
    body.Line("Preferred Mode: ", {unknown[0], unknown[1], unknown[2], unknown[3]});
    return;
  }
  // Each piece brings its own separators, so the four fields join into "1920 x 1080 @ 59.95 Hz",
  // with " interlaced" added when it applies. The refresh rate is rounded in the text alone.
  const std::string width = std::to_string(mode->width);
  const std::string height = " x " + std::to_string(mode->height);
  const std::string refresh = " @ " + FixedText(mode->refresh_hz, 2) + " Hz";
  body.Line("Preferred Mode: ", {
                                    Field{"preferred_width", mode->width, Unit::kNone, marks, width},
                                    Field{"preferred_height", mode->height, Unit::kNone, marks, height},
                                    Field{"preferred_refresh_hz", mode->refresh_hz, Unit::kHertz, marks, refresh},
                                    Field{"preferred_interlaced", mode->interlaced, Unit::kNone, marks,
                                          mode->interlaced ? " interlaced" : ""},
                                });
}

void WriteMonitor(ReportBody& body, const MonitorSource& source, const MonitorOutput& output) {
  const EdidInfo info = DecodeEdid(output.edid);
  // Every value below that depends on the EDID is judged by this one flag, so the record cannot
  // mix decoded and undecoded parts.
  const bool decoded = !output.edid.empty() && info.status == EdidStatus::kDecoded;
  DeviceLines lines(body);
  lines.Text("connector", "Connector: ", output.connector);
  const CodedWord& status = WordOf(kConnectorStates, output.status);
  body.Put("Connection: ", Shown("status", status.code, status.text));
  lines.Flag("enabled", "Enabled: ", output.enabled);
  const CodedWord edid = EdidState(output, info);
  body.Put("EDID: ", Shown("edid_status", edid.code, edid.text));
  body.Number("edid_bytes", "EDID Size (bytes): ", output.edid.size(), Unit::kBytes);

  // Without a decoded EDID every value below is unknown: the line above
  // says so once.
  DeviceLines edid_lines(body, decoded ? kPlain : kModelOnly);
  // Starts from the decoded flag and turns false at the first block with a wrong checksum; a bad
  // checksum is reported but does not hide the decoded values.
  bool checksums_ok = decoded;
  for (const EdidBlockInfo& block : info.blocks) checksums_ok = checksums_ok && block.checksum_ok;
  edid_lines.Flag("checksums_ok", "Checksums Correct: ", If(decoded, checksums_ok));
  // The first block is the base block, so three blocks mean two extensions. The test for an empty
  // list keeps the unsigned subtraction from wrapping.
  edid_lines.Number("extension_blocks",
                    "Extension Blocks: ", If<size_t>(decoded, info.blocks.empty() ? 0 : info.blocks.size() - 1));
  const std::optional<std::string> version =
      If(decoded, std::to_string(info.version) + "." + std::to_string(info.revision));
  edid_lines.Text("edid_version", "EDID Version: ", version);
  edid_lines.Text("maker_pnp_id", "Maker PNP ID: ", If(decoded, info.pnp_id));
  // The source is asked only with an id that was really decoded; it may still have no name for it,
  // and the line then reads as unknown.
  edid_lines.Text("maker", "Maker: ", decoded ? source.MakerName(info.pnp_id) : std::nullopt);
  edid_lines.Hex("product_code", "Product Code: ", If<uint32_t>(decoded, info.product_code), 4);
  edid_lines.Text("name", "Name: ", info.name);
  edid_lines.Number("serial_number", "Serial Number: ", info.serial_number, Unit::kNone, kIdentifying);
  edid_lines.Text("serial_text", "Serial Number Text: ", info.serial_text, kIdentifying);
  edid_lines.Number("week", "Week of Manufacture: ", info.week);
  edid_lines.Number("year", "Year of Manufacture: ", info.year);
  edid_lines.Number("model_year", "Model Year: ", info.model_year);
  edid_lines.Number("width_cm", "Width (cm): ", info.width_cm);
  edid_lines.Number("height_cm", "Height (cm): ", info.height_cm);
  edid_lines.Real("diagonal_inches", "Diagonal (inches): ", info.diagonal_inches, 1);
  // This function writes to the body directly, so it does not inherit the marks of edid_lines and
  // has to be given the same choice.
  WritePreferredMode(body, info.preferred_mode, decoded ? kPlain : kModelOnly);
  edid_lines.Text("input", "Input: ", If<std::string>(decoded, info.digital ? "Digital" : "Analogue"));
  edid_lines.Text("interface", "Interface: ", info.interface_name);
  edid_lines.Number("interface_code", "Interface Code: ", info.interface_code);
  edid_lines.Number("bits_per_color", "Bits per Color: ", info.bits_per_color);
  edid_lines.Flag("hdr_static_metadata", "HDR Static Metadata: ", If(decoded, info.hdr_static_metadata));
}

}  // namespace

void WriteMonitors(ReportContext& ctx) {
  ReportBody body = ctx.Body();
  // Bound once, so the list and the makers' names come from the same source.
  const MonitorSource& source = *ctx.platform.monitors;
  WriteDeviceList(body, source.MonitorOutputs(), "monitors",
                  [&body, &source](const MonitorOutput& output) { WriteMonitor(body, source, output); });
}

}  // namespace korvane
