/*
 * Turns the argument list into one CliOptions, or throws std::invalid_argument with the text to
 * show. A single loop splits each argument into a name and an optional inline value, then tries
 * the name against the value table, --find-smbios, the two form choices and the plain flags, in
 * that order. Rules about combinations wait until the loop is done, so the order in which options
 * are given does not matter to them. Nothing is opened or read here: paths are only tested for
 * being empty.
 */
#include "cli/cli_options.h"

#include <stdexcept>

namespace korvane {

// Returns a string literal, so the caller must not free it. The text is written by hand apart from
// the parser's tables: a new option has to be added in both.
const char* CliUsage() {
  return "Usage: korvane-report [-o FILE] [--html] [--smbios-file DUMP]\n"
         "                     [--format text|json|prometheus] [--redact] [--sections LIST | --all]\n"
         "       korvane-report --edid-file FILE [--format text|json] [-o FILE]\n"
         "       korvane-report --list-sections\n"
         "       korvane-report --completion bash|zsh\n"
         "       korvane-report --save-smbios FILE [--dump-format FORMAT]\n"
         "       korvane-report --find-smbios IMAGE FILE [--dump-format FORMAT]\n"
         "Writes a report of this computer. Without -o the report goes into the\n"
         "current folder, named after the computer, and its path is printed.\n"
         "\n"
         "  -o, --output FILE          write the report to FILE (- for standard output)\n"
         "      --html                 also write the HTML copy beside the report\n"
         "      --smbios-file DUMP     the hardware sections read the SMBIOS dump file\n"
         "                             DUMP (this program's or dmidecode --dump-bin's)\n"
         "                             instead of this machine's table\n"
         "      --save-smbios FILE     save this machine's SMBIOS table as the dump\n"
         "                             file FILE and exit (reading it needs root)\n"
         "      --find-smbios IMAGE FILE\n"
         "                             find the table of an SMBIOS 2.x or 3.x entry point\n"
         "                             in IMAGE, save it as the dump file FILE and exit\n"
         "      --dump-format FORMAT   the format of the dump file saved: korvane (the\n"
         "                             default) or dmidecode (read by dmidecode --from-dump)\n"
         "      --format text|json|prometheus\n"
         "                             the text report (the default), a JSON document or\n"
         "                             metrics in the Prometheus text format; without -o\n"
         "                             the last two go to standard output\n"
         "      --redact               replace serial numbers, addresses, names and the\n"
         "                             like by \"[redacted]\", the home folder by \"~\"\n"
         "      --sections LIST        only these sections (titles or keys, comma separated)\n"
         "      --all                  every section: the default ones and the extra\n"
         "                             device sections (see --list-sections)\n"
         "      --list-sections        show every section's key and title and exit;\n"
         "                             \"(extra)\" marks those only --all or --sections writes\n"
         "      --edid-file FILE       decode the EDID file FILE as the Monitors section\n"
         "                             (to standard output without -o)\n"
         "      --completion bash|zsh  print the shell's completion script and exit\n"
         "  -h, --help                 show this help and exit\n"
         "      --version              show the version and exit\n"
         "Options taking a value also accept --option=VALUE (-oFILE for -o);\n"
         "-- ends the options.\n";
}

namespace {

// The options that take values, by their long name; -o is --output.
struct ValueOption {
  // The long spelling only: the parser rewrites -o before it looks a name up here.
  const char* name;
  std::optional<std::string> CliOptions::*target;
};

// An entry here is enough for both --name VALUE and --name=VALUE to be parsed. A repeated option
// overwrites its earlier value, so the last one wins.
constexpr ValueOption kValueOptions[] = {
    {"--output", &CliOptions::output},           {"--smbios-file", &CliOptions::smbios_file},
    {"--save-smbios", &CliOptions::save_smbios}, {"--sections", &CliOptions::sections},
    {"--edid-file", &CliOptions::edid_file},     {"--completion", &CliOptions::completion},
};

// Options that only shape a report and so mean nothing to the SMBIOS tools.
void RefuseReportOptions(const CliOptions& options, const char* tool) {
  // An explicit "--format text" passes, because it leaves both json and prometheus false, just as
  // if it had not been given.
  const std::pair<bool, const char*> report_options[] = {
      {options.output.has_value(), "-o"},
      {options.html, "--html"},
      {options.smbios_file.has_value(), "--smbios-file"},
      {options.json, "--format json"},
      {options.prometheus, "--format prometheus"},
      {options.redact, "--redact"},
      {options.sections.has_value(), "--sections"},
      {options.all, "--all"},
      {options.edid_file.has_value(), "--edid-file"},
  };
  // The first match in the order of the list is reported, not the first one typed: "--all --html"
  // names --html.
  for (const auto& [given, name] : report_options) {
    if (given) throw std::invalid_argument(std::string(name) + " cannot be used with " + tool);
  }
}

}  // namespace

// --help and --version only set flags here. Later arguments are still parsed and the combination
// checks still run, so bad input beside --help throws too.
CliOptions ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // A copy, because the -o forms are rewritten in place below.
    std::string arg = args[i];
    // Advances the loop's own index, so the value is not parsed again as an option. It is taken as
    // it stands, even with a leading dash: this is what lets "-o -" work.
    auto next_value = [&](const std::string& name) -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument("option " + name + " needs a value");
      return args[++i];
    };
    // There are no positional arguments, so after "--" anything more is an error. A lone "-" gets
    // past this test and ends as an unknown option.
    if (options_ended || arg.empty() || arg[0] != '-') {
      throw std::invalid_argument("unexpected argument '" + arg + "' (see --help)");
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // -oFILE and -o FILE are --output=FILE and --output FILE.
    if (arg.rfind("-o", 0) == 0) arg = arg.size() > 2 ? "--output=" + arg.substr(2) : "--output";
    // Only the first '=' splits, so a value may hold more of them: -oa=b becomes --output=a=b,
    // with the name --output and the value a=b. Without an '=' the position is npos and the name
    // is the whole argument.
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    // Unset and empty differ: "--output" takes the next argument, while "--output=" has an empty
    // value, which is refused after the loop.
    std::optional<std::string> inline_value;
    if (equals != std::string::npos) inline_value = arg.substr(equals + 1);
    // May consume the next argument, so call it once per option and only when the name is known to
    // take a value.
    auto value = [&]() { return inline_value ? *inline_value : next_value(name); };
    bool known = false;
    for (const ValueOption& option : kValueOptions) {
      if (name == option.name) {
        options.*option.target = value();
        known = true;
      }
    }
    if (known) continue;
    // The first value may be inline, the second is the next argument: --find-smbios=disk.img
    // table.bin. The image is fetched in a statement of its own because the order in which call
    // arguments are evaluated is unspecified, and the two paths could change places.
    if (name == "--find-smbios") {
      std::string image = value();
      options.find_smbios = std::pair(std::move(image), next_value(name));
      continue;
    }
    // Options choosing one of two forms: the first is the default.
    const struct {
      const char* name;
      const char* what;
      const char* usual;
      const char* other;
      // Also tells the rows apart: the row whose target is json is the one that accepts
      // prometheus.
      bool CliOptions::*chosen;
    } kFormChoices[] = {
        {"--dump-format", "dump format", "korvane", "dmidecode", &CliOptions::dmidecode_dump},
        {"--format", "format", "text", "json", &CliOptions::json},
    };
    for (const auto& choice : kFormChoices) {
      if (name != choice.name) continue;
      const std::string form = value();
      known = true;
      // The metrics are a third form of the report.
      if (choice.chosen == &CliOptions::json && form == "prometheus") {
        // The two flags are kept exclusive, so of several --format options the last decides:
        // "--format json --format prometheus" leaves only prometheus set.
        options.prometheus = true;
        options.json = false;
        // Continues the loop over the choices, not the one over the arguments; known is already
        // true, so the flag tests below are skipped.
        continue;
      }
      if (form != choice.usual && form != choice.other) {
        // Gives "unknown format 'xml' (text, json or prometheus)" but "unknown dump format 'xml'
        // (korvane or dmidecode)".
        const bool metrics = choice.chosen == &CliOptions::json;
        throw std::invalid_argument(std::string("unknown ") + choice.what + " '" + form + "' (" + choice.usual +
                                    (metrics ? ", " : " or ") + choice.other + (metrics ? " or prometheus)" : ")"));
      }
      // Assigned either way, so that naming the default form undoes an earlier choice of the other
      // one.
      options.*choice.chosen = form == choice.other;
      if (choice.chosen == &CliOptions::json) options.prometheus = false;
    }
    if (known) continue;
    // Names that take a value have been dealt with by now, so --html=yes stops here.
    if (inline_value) throw std::invalid_argument("option " + name + " takes no value");
    if (name == "-h" || name == "--help") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--html") {
      options.html = true;
    } else if (name == "--redact") {
      options.redact = true;
    } else if (name == "--list-sections") {
      options.list_sections = true;
    } else if (name == "--all") {
      options.all = true;
    } else {
      throw std::invalid_argument("unknown option '" + arg + "' (see --help)");
    }
  }
  // From here on the checks see the final values, after repeated options have overwritten each
  // other.
  if (options.output && options.output->empty()) throw std::invalid_argument("the report path is empty");
  if (options.json && options.html) throw std::invalid_argument("--html copies the text report, not a JSON document");
  if (options.prometheus && options.html) throw std::invalid_argument("--html copies the text report, not the metrics");
  if (options.prometheus && options.sections)
    throw std::invalid_argument("--sections shapes a report, not the metrics");
  if (options.save_smbios && options.find_smbios) {
    throw std::invalid_argument("--save-smbios and --find-smbios cannot be used together");
  }
  // Only the dmidecode form is noticed: "--dump-format korvane" by itself leaves the flag false
  // and is accepted.
  if (options.dmidecode_dump && !options.save_smbios && !options.find_smbios) {
    throw std::invalid_argument("--dump-format goes with --save-smbios or --find-smbios");
  }
  if (options.all && options.sections) throw std::invalid_argument("--all and --sections cannot be used together");
  if (options.edid_file && options.edid_file->empty()) throw std::invalid_argument("the EDID file path is empty");
  if (options.completion && *options.completion != "bash" && *options.completion != "zsh") {
    throw std::invalid_argument("unknown shell '" + *options.completion + "' (bash or zsh)");
  }
  // The check above has ruled out both tools at once, so at most one of these calls is made.
  if (options.save_smbios) RefuseReportOptions(options, "--save-smbios");
  if (options.find_smbios) RefuseReportOptions(options, "--find-smbios");
  // The outer test asks whether the option was given, the inner one whether its path is empty.
  for (const std::optional<std::string>* path : {&options.smbios_file, &options.save_smbios}) {
    if (*path && (*path)->empty()) throw std::invalid_argument("an SMBIOS file path is empty");
  }
  if (options.find_smbios && (options.find_smbios->first.empty() || options.find_smbios->second.empty())) {
    throw std::invalid_argument("an SMBIOS file path is empty");
  }
  // An unset output never equals "-", so --html without -o passes and the copy goes beside the
  // default report file.
  if (options.html && options.output == "-") {
    throw std::invalid_argument("--html needs a report file: there is no HTML copy of standard output");
  }
  return options;
}

}  // namespace korvane
