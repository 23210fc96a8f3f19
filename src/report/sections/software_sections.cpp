/*
 * Writes installed programs, top-level windows, environment variables, auto-start entries and
 * fonts into the report. Each public function fetches its data from a platform source in the
 * context and writes it through a ReportBody, in most cases as a keyed list with one record or
 * text per entry. Commands and environment entries pass through a masking function before they are
 * written. Problems with listing the windows go to the notifier, not into the report body.
 */
#include "report/sections/software_sections.h"

#include <algorithm>
#include <string>
#include <vector>

#include "report/sections/environment_mask.h"
#include "text/utf8_text.h"

namespace korvane {
namespace {

// Class names and titles are read as if into 255-character buffers.
constexpr size_t kWindowTextChars = 254;
constexpr const char* kWindowListError = "Error: Could not obtain process window hook from system.";

// "name version" for every entry with a name; an entry without version
// keeps the blank.
void WriteApps(ReportBody& out, std::string_view title, std::string_view key, const std::vector<InstalledApp>& apps) {
  // Heading and list are opened before the loop, so a source without apps still shows its title
  // and an empty list.
  out.Heading(title, HeadingStyle::kUnderlined);
  const auto list = out.List(key);
  for (const InstalledApp& app : apps) {
    // Skipped before Record is called, so a nameless entry leaves no empty record.
    if (app.name.empty()) continue;
    const auto record = out.Record();
    out.Line("%s %s", {{"name", app.name}, {"version", app.version}});
  }
}

void WriteRuns(ReportContext& ctx, const std::vector<AutoRunEntry>& runs) {
  ReportBody out = ctx.Body();
  const auto list = out.List("entries");
  for (const AutoRunEntry& run : runs) {
    const auto record = out.Record();
    // Only the command is masked; the entry's name is written as it is.
    out.Line("%s: %s", {{"name", run.name}, {"command", MaskCommandLine(run.command)}});
  }
}

// Ordinary files only: folders, hidden entries and the like are skipped.
void WriteStartupFiles(ReportContext& ctx, const std::vector<FolderEntry>& entries) {
  ReportBody out = ctx.Body();
  const auto list = out.List("files");
  for (const FolderEntry& entry : entries) {
    if (entry.ordinary_file && !entry.hidden) out.Text(kUnnamed, "", entry.name);
  }
}

void WriteLegacyFile(ReportContext& ctx, std::string_view title, std::string_view key, LegacyStartupFile file) {
  ReportBody out = ctx.Body();
  // The heading does not depend on the file's content, so a file without lines still gets one.
  out.Heading(title);
  const auto list = out.List(key);
  for (const std::string& line : ctx.platform.software->LegacyStartupFileLines(file)) out.Firmware(kUnnamed, "", line);
}

}  // namespace

void GetInstalledApps(ReportContext& ctx) {
  const SoftwareSource& software = *ctx.platform.software;
  ReportBody out = ctx.Body();
  WriteApps(out, "Machine Apps (All Users):", "machine_apps", software.MachineApps());
  out.Blank();
  WriteApps(out, "User Apps (Current User):", "user_apps", software.UserApps());
  // On a system that is not 64-bit the third list is left out altogether, title and key included,
  // whereas an empty machine or user list still shows.
  if (ctx.platform.identity->Is64BitOS()) {
    WriteApps(out, "32Bit Apps on 64bit (WOW64):", "wow64_apps", software.Wow64Apps());
  }
}

void WriteRunningProcessLines(ReportContext& ctx) {
  const WindowList list = ctx.platform.windows->TopLevelWindows();
  ReportBody out = ctx.Body();
  {
    // The inner block ends the list's lifetime before the notifier is called below.
    const auto windows = out.List("windows");
    for (const TopLevelWindow& window : list.windows) {
      const auto record = out.Record();
      // Class name and title are cut to 254 characters each. Only the title is marked
      // kIdentifying.
      out.Line("Class Name = %s; Title = %s; HWND = %u; Pid = %u",
               {{"class_name", CutToCharacters(window.class_name, kWindowTextChars)},
                {"title", CutToCharacters(window.title, kWindowTextChars), Unit::kNone, kIdentifying},
                {"hwnd", window.id},
                {"pid", window.pid}});
    }
  }
  // Checked after the loop, so windows gathered before a failure are still reported. The remark is
  // independent of this and can come with or without the alert.
  if (!list.enumerated) ctx.notifier.Alert(kWindowListError);
  if (!list.remark.empty()) ctx.notifier.Remark(list.remark);
}

void WriteEnvironmentLines(ReportContext& ctx) {
  ReportBody out = ctx.Body();
  const auto list = out.List("variables");
  for (const std::string& entry : ctx.platform.software->EnvironmentEntries()) {
    // A name may itself begin with "=", so the separator is looked for from
    // the second character on.
    const std::string masked = MaskEnvironmentEntry(entry);
    // For "=C:=C:\dir" the search from position 1 finds the "=" at 3, so the name is "=C:" and the
    // value "C:\dir". Searching from 0 would give an empty name. The position belongs to the
    // masked text, so masking has to come first.
    const size_t equals = masked.find('=', 1);
    const bool has_value = equals != std::string::npos;
    // The view points into masked, which must stay alive and unchanged until the line has been
    // written.
    const std::string_view text(masked);
    const auto record = out.Record();
    // Without a separator, equals is npos and substr(0, npos) takes the whole entry; the "=" and
    // the value stay empty, so the line shows the entry alone. With "A=" the separator is printed
    // and the value is empty text.
    out.Line("Environment var: %s%s%s",
             {{"name", text.substr(0, equals)},
              Repeated(has_value ? "=" : ""),
              {"value", has_value ? FieldValue(text.substr(equals + 1)) : FieldValue(), Unit::kNone, kIdentifying}});
  }
}

// Machine and user entries share WriteRuns and therefore the list key "entries"; only the source
// call differs.
void GetMachineRuns(ReportContext& ctx) { WriteRuns(ctx, ctx.platform.software->MachineRuns()); }

void GetUserRuns(ReportContext& ctx) { WriteRuns(ctx, ctx.platform.software->UserRuns()); }

void GetUserStartupFolderFiles(ReportContext& ctx) {
  WriteStartupFiles(ctx, ctx.platform.software->UserStartupFolder());
}

void GetMachineStartupFolderFiles(ReportContext& ctx) {
  WriteStartupFiles(ctx, ctx.platform.software->MachineStartupFolder());
}

void GetAutoExecAndConfigFiles(ReportContext& ctx) {
  WriteLegacyFile(ctx, "AutoExec.bat", "autoexec_bat", LegacyStartupFile::kAutoExecBat);
  WriteLegacyFile(ctx, "Config.sys", "config_sys", LegacyStartupFile::kConfigSys);
}

// Each family once, ordered without regard to letter case.
void WriteInstalledFontsLines(ReportContext& ctx) {
  std::vector<std::string> families = ctx.platform.fonts->FontFamilies();
  // std::sort needs a strict ordering, so LessIgnoringCase has to return false for two equal
  // names.
  std::sort(families.begin(), families.end(),
            [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
  families.erase(std::unique(families.begin(), families.end()), families.end());
  ReportBody out = ctx.Body();
  const auto list = out.List("families");
  for (const std::string& family : families) out.Text(kUnnamed, "Font: ", family);
}

}  // namespace korvane
