/*
 * Generates the bash and zsh completion scripts from one option table, in which each option's
 * value kind decides what is offered after it. ShellCompletionScript picks the generator by shell
 * name. Section keys come from ReportSections when the script is made, so a saved script keeps the
 * keys of that moment.
 */
#include "cli/shell_completion.h"

#include <array>
#include <stdexcept>

#include "report/section_table.h"

namespace korvane {
namespace {

// The size must follow the entries: too small does not compile, too large leaves blank options at
// the end. The help texts land inside single quotes and square brackets in the zsh script, so they
// must hold neither a quote nor a closing bracket.
constexpr std::array<CompletedOption, 16> kOptions = {{
    {"--output", "-o", OptionValue::kFile, "write the report to FILE"},
    {"--html", "", OptionValue::kNone, "also write the HTML copy"},
    {"--smbios-file", "", OptionValue::kFile, "read the SMBIOS dump file instead of the table"},
    {"--save-smbios", "", OptionValue::kFile, "save the SMBIOS table as a dump file"},
    {"--find-smbios", "", OptionValue::kTwoFiles, "save the table found in an image"},
    {"--dump-format", "", OptionValue::kDumpFormat, "format of the saved dump"},
    {"--format", "", OptionValue::kFormat, "text report or JSON document"},
    {"--redact", "", OptionValue::kNone, "replace identifying values"},
    {"--sections", "", OptionValue::kSections, "only these sections"},
    {"--all", "", OptionValue::kNone, "every section, the extra ones included"},
    {"--list-sections", "", OptionValue::kNone, "show every section and exit"},
    {"--edid-file", "", OptionValue::kFile, "decode an EDID file"},
    {"--completion", "", OptionValue::kShell, "print a shell completion script"},
    {"--help", "-h", OptionValue::kNone, "show the help"},
    {"--version", "", OptionValue::kNone, "show the version"},
    {"--", "", OptionValue::kNone, "end of the options"},
}};

// Joined by spaces for a bash word list and a zsh array alike, so a key must not contain a space.
std::string SectionKeys() {
  std::string keys;
  for (const ReportSection& section : ReportSections()) {
    if (!keys.empty()) keys += ' ';
    keys += section.key;
  }
  return keys;
}

// An empty result means the kind has no fixed words; BashScript then writes no case for the
// option.
std::string_view ValueWords(OptionValue value) {
  switch (value) {
    case OptionValue::kFormat:
      return "text json";
    case OptionValue::kDumpFormat:
      return "korvane dmidecode";
    case OptionValue::kShell:
      return "bash zsh";
    default:
      return "";
  }
}

std::string BashScript() {
  std::string words;
  std::string file_options;
  std::string word_cases;
  for (const CompletedOption& option : kOptions) {
    for (std::string_view name : {option.alias, option.name}) {
      if (name.empty()) continue;
      if (!words.empty()) words += ' ';
      words += name;
      // Builds the pattern of one shared case: -o|--output|--smbios-file and so on.
      if (option.value == OptionValue::kFile || option.value == OptionValue::kTwoFiles) {
        if (!file_options.empty()) file_options += '|';
        file_options += name;
      }
    }
    // Only the long name gets a case, which is enough while no option with fixed words has an
    // alias.
    if (!ValueWords(option.value).empty()) {
      word_cases += "    " + std::string(option.name) + ")\n      COMPREPLY=($(compgen -W \"" +
                    std::string(ValueWords(option.value)) + "\" -- \"$cur\"))\n      return ;;\n";
    }
  }
  // Each case on the previous word returns, so the option names at the end are offered only when
  // no value is expected. For --sections, "a,b,c" splits into done="a,b," and word="c"; compgen -P
  // puts the finished part back before each match.
  return "# bash completion for korvane-report; made by korvane-report --completion bash\n"
         "_korvane_report() {\n"
         "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
         "  local sections=\"" +
         SectionKeys() +
         "\"\n"
         "  case \"$prev\" in\n" +
         word_cases +
         "    --sections)\n"
         "      # A comma-separated list: complete its last key.\n"
         "      local done=\"\" word=\"$cur\"\n"
         "      if [[ \"$cur\" == *,* ]]; then done=\"${cur%,*},\"; word=\"${cur##*,}\"; fi\n"
         "      COMPREPLY=($(compgen -P \"$done\" -W \"$sections\" -- \"$word\"))\n"
         "      return ;;\n"
         "    " +
         file_options +
         ")\n"
         "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "      return ;;\n"
         "  esac\n"
         "  COMPREPLY=($(compgen -W \"" +
         words +
         "\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _korvane_report korvane-report\n";
}

std::string ZshScript() {
  std::string option_lines;
  for (const CompletedOption& option : kOptions) {
    // This entry is no option to describe to _arguments; the bash word list does keep it.
    if (option.name == "--") continue;
    std::string action;
    switch (option.value) {
      case OptionValue::kNone:
        break;
      case OptionValue::kFile:
        action = ":file:_files";
        break;
      case OptionValue::kTwoFiles:
        // One message and action pair for each of the two arguments.
        action = ":image:_files:file:_files";
        break;
      case OptionValue::kSections:
        action = ":section:_sequence -s , compadd -a sections";
        break;
      // Reached by the kinds with fixed words, giving for instance ":value:(bash zsh)".
      default:
        action = ":value:(" + std::string(ValueWords(option.value)) + ")";
        break;
    }
    // For _arguments, "=" after a long name allows the value after an equals sign or as the next
    // word; "+" after -o allows it attached or as the next word.
    const std::string takes = option.value == OptionValue::kNone ? "" : "=";
    const std::string help = std::string("[").append(option.help).append("]");
    if (!option.alias.empty()) {
      // -o FILE and --output FILE exclude each other.
      const std::string alias_takes = option.value == OptionValue::kNone ? "" : "+";
      // The braces stay outside the quotes so that zsh expands them into two specifications: '(-o
      // --output)'{-o+,--output=}'[...]:file:_files'.
      option_lines.append("  '(").append(option.alias).append(" ").append(option.name).append(")'{");
      option_lines.append(option.alias).append(alias_takes).append(",").append(option.name).append(takes).append("}'");
    } else {
      option_lines.append("  '").append(option.name).append(takes);
    }
    // The trailing backslash joins the lines into one command; the last one runs on into "&&
    // return 0".
    option_lines.append(help).append(action).append("' \\\n");
  }
  return "#compdef korvane-report\n"
         "# zsh completion for korvane-report; made by korvane-report --completion zsh\n"
         "local -a sections\n"
         "sections=(" +
         SectionKeys() +
         ")\n"
         "_arguments -s \\\n" +
         option_lines + "  && return 0\n";
}

}  // namespace

// The view is of a static array and stays valid for the whole run.
std::span<const CompletedOption> CompletedOptions() { return kOptions; }

// Names match exactly, in lower case; any other throws, for callers that do not come through
// ParseCliOptions.
std::string ShellCompletionScript(std::string_view shell) {
  if (shell == "bash") return BashScript();
  if (shell == "zsh") return ZshScript();
  throw std::invalid_argument("unknown shell '" + std::string(shell) + "' (bash or zsh)");
}

}  // namespace korvane
