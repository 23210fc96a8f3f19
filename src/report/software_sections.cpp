/*
 * Prints installed programs, top-level windows, environment entries, auto-start entries and fonts
 * as plain text lines into the context's ReportFile. The public functions fetch a list from a
 * platform source and either format it themselves or hand it to a small helper that filters and
 * writes it line by line. Commands and environment entries are masked before they reach the file.
 * Output appears in call order, so titles have to be written before their entries.
 */
#include "report/software_sections.h"

#include <algorithm>
#include <string>
#include <vector>

#include "report/environment_mask.h"
#include "text/utf8_text.h"

namespace korvane {
namespace {

// Class names and titles are read as if into 255-character buffers.
constexpr size_t kWindowTextChars = 254;
constexpr const char* kWindowListError = "Error: Could not obtain process window hook from system.";

// A sub-heading underlined by as many dashes as it is long, without the
// empty line a section heading has before it.
void WriteUnderlinedTitle(ReportFile& out, std::string_view title) {
  out.WriteReportLine(title);
  // The dashes are counted in bytes, which equals the visible width for the ASCII titles used
  // here: "Machine Apps (All Users):" gets 25.
  out.WriteReportLine(std::string(title.size(), '-'));
}

// "name version" for every entry with a name; an entry without version
// keeps the blank.
void WriteApps(ReportFile& out, const std::vector<InstalledApp>& apps) {
  for (const InstalledApp& app : apps) {
    // The version alone does not make a line; an entry without a name is dropped even if it has
    // one.
    if (app.name.empty()) continue;
    out.WriteReportLine(ReportLine(app.name) << " " << app.version);
  }
}

void WriteRuns(ReportFile& out, const std::vector<AutoRunEntry>& runs) {
  // Masking covers the command only, so the entry's name reaches the file unchanged.
  for (const AutoRunEntry& run : runs)
    out.WriteReportLine(ReportLine(run.name) << ": " << MaskCommandLine(run.command));
}

// Ordinary files only: folders, hidden entries and the like are skipped.
void WriteStartupFiles(ReportFile& out, const std::vector<FolderEntry>& entries) {
  for (const FolderEntry& entry : entries) {
    if (entry.ordinary_file && !entry.hidden) out.WriteReportLine(entry.name);
  }
}

void WriteLegacyFile(ReportContext& ctx, std::string_view title, LegacyStartupFile file) {
  // Uses the section heading, not WriteUnderlinedTitle, so the empty line before it comes with the
  // heading.
  ctx.out.WriteSectionHeading(title);
  for (const std::string& line : ctx.platform.software->LegacyStartupFileLines(file)) {
    // Each line is passed as Bytes, not as an ordinary string like the names elsewhere in these
    // sections.
    ctx.out.WriteReportLine(ReportLine() << Bytes{line});
  }
}

}  // namespace

void GetInstalledApps(ReportContext& ctx) {
  const SoftwareSource& software = *ctx.platform.software;
  WriteUnderlinedTitle(ctx.out, "Machine Apps (All Users):");
  WriteApps(ctx.out, software.MachineApps());
  // WriteUnderlinedTitle adds no space of its own, so the gap between machine and user apps has to
  // be written here.
  ctx.out.WriteReportLine("");
  WriteUnderlinedTitle(ctx.out, "User Apps (Current User):");
  WriteApps(ctx.out, software.UserApps());
  // The WOW64 title and its entries are written only on a 64-bit system.
  if (ctx.platform.identity->Is64BitOS()) {
    WriteUnderlinedTitle(ctx.out, "32Bit Apps on 64bit (WOW64):");
    WriteApps(ctx.out, software.Wow64Apps());
  }
}

void WriteRunningProcessLines(ReportContext& ctx) {
  // The result is kept in a local because its entries, its enumerated flag and its remark are all
  // needed, and all should come from the same enumeration.
  const WindowList list = ctx.platform.windows->TopLevelWindows();
  for (const TopLevelWindow& window : list.windows) {
    // The cut to 254 leaves room for the terminating null of a 255-character buffer. Window id and
    // process id are printed in decimal.
    ctx.out.WriteReportLine(ReportLine("Class Name = ")
                            << CutToCharacters(window.class_name, kWindowTextChars)
                            << "; Title = " << CutToCharacters(window.title, kWindowTextChars)
                            << "; HWND = " << std::to_string(window.id) << "; Pid = " << std::to_string(window.pid));
  }
  // The alert follows the lines, so a partial list is still printed before the failure is
  // announced.
  if (!list.enumerated) ctx.notifier.Alert(kWindowListError);
  if (!list.remark.empty()) ctx.notifier.Remark(list.remark);
}

void WriteEnvironmentLines(ReportContext& ctx) {
  for (const std::string& entry : ctx.platform.software->EnvironmentEntries()) {
    // The entry is masked as a whole and printed in one piece; name and value are not separated
    // here.
    ctx.out.WriteReportLine(ReportLine("Environment var: ") << MaskEnvironmentEntry(entry));
  }
}

void GetMachineRuns(ReportContext& ctx) { WriteRuns(ctx.out, ctx.platform.software->MachineRuns()); }

void GetUserRuns(ReportContext& ctx) { WriteRuns(ctx.out, ctx.platform.software->UserRuns()); }

void GetUserStartupFolderFiles(ReportContext& ctx) {
  WriteStartupFiles(ctx.out, ctx.platform.software->UserStartupFolder());
}

void GetMachineStartupFolderFiles(ReportContext& ctx) {
  WriteStartupFiles(ctx.out, ctx.platform.software->MachineStartupFolder());
}

void GetAutoExecAndConfigFiles(ReportContext& ctx) {
  // Each call writes its heading even if the file yields no lines, so both titles appear in this
  // order.
  WriteLegacyFile(ctx, "AutoExec.bat", LegacyStartupFile::kAutoExecBat);
  WriteLegacyFile(ctx, "Config.sys", LegacyStartupFile::kConfigSys);
}

// Each family once, ordered without regard to letter case.
void WriteInstalledFontsLines(ReportContext& ctx) {
  std::vector<std::string> families = ctx.platform.fonts->FontFamilies();
  // The comparison must be strict, returning false for equal names, or the behaviour of std::sort
  // is undefined.
  std::sort(families.begin(), families.end(),
            [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
  families.erase(std::unique(families.begin(), families.end()), families.end());
  for (const std::string& family : families) ctx.out.WriteReportLine(ReportLine("Font: ") << family);
}

}  // namespace korvane
