#include "cli/cli_options.h"

#include <stdexcept>

namespace korvane {

const char* CliUsage() {
  return "Usage: korvane-report [-o FILE] [--html] [--smbios-file DUMP]\n"
         "                     [--format text|json] [--redact] [--sections LIST]\n"
         "       korvane-report --list-sections\n"
         "       korvane-report --save-smbios FILE [--dump-format FORMAT]\n"
         "       korvane-report --find-smbios IMAGE FILE [--dump-format FORMAT]\n"
         "Writes a report of this computer. Without -o the report goes into the\n"
         "current folder, named after the computer, and its path is printed.\n"
         "\n"
         "  -o, --output FILE          write the report to FILE\n"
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
         "      --format text|json     the text report (the default) or a JSON document;\n"
         "                             without -o the JSON document goes to standard output\n"
         "      --redact               replace serial numbers, addresses, names and the\n"
         "                             like by \"[redacted]\", the home folder by \"~\"\n"
         "      --sections LIST        only these sections (titles or keys, comma separated)\n"
         "      --list-sections        show every section's key and title and exit\n"
         "  -h, --help                 show this help and exit\n"
         "      --version              show the version and exit\n";
}

CliOptions ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const std::string& name) -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument("option " + name + " needs a value");
      return args[++i];
    };
    if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--html") {
      options.html = true;
    } else if (arg == "-o" || arg == "--output") {
      options.output = value(arg);
    } else if (arg == "--smbios-file") {
      options.smbios_file = value(arg);
    } else if (arg == "--save-smbios") {
      options.save_smbios = value(arg);
    } else if (arg == "--find-smbios") {
      std::string image = value(arg);
      options.find_smbios = std::pair(std::move(image), value(arg));
    } else if (arg == "--dump-format") {
      const std::string format = value(arg);
      if (format != "korvane" && format != "dmidecode") {
        throw std::invalid_argument("unknown dump format '" + format + "' (korvane or dmidecode)");
      }
      options.dmidecode_dump = format == "dmidecode";
    } else if (arg == "--format") {
      const std::string format = value(arg);
      if (format != "text" && format != "json") throw std::invalid_argument("unknown format '" + format + "'");
      options.json = format == "json";
    } else if (arg == "--redact") {
      options.redact = true;
    } else if (arg == "--sections") {
      options.sections = value(arg);
    } else if (arg == "--list-sections") {
      options.list_sections = true;
    } else if (arg.rfind("--output=", 0) == 0) {
      options.output = arg.substr(9);
    } else {
      throw std::invalid_argument("unknown option '" + arg + "' (see --help)");
    }
  }
  if (options.output && options.output->empty()) throw std::invalid_argument("the report path is empty");
  if (options.json && options.html) throw std::invalid_argument("--html copies the text report, not a JSON document");
  if (options.save_smbios && options.find_smbios) {
    throw std::invalid_argument("--save-smbios and --find-smbios cannot be used together");
  }
  for (const std::optional<std::string>* path : {&options.smbios_file, &options.save_smbios}) {
    if (*path && (*path)->empty()) throw std::invalid_argument("an SMBIOS file path is empty");
  }
  if (options.find_smbios && (options.find_smbios->first.empty() || options.find_smbios->second.empty())) {
    throw std::invalid_argument("an SMBIOS file path is empty");
  }
  return options;
}

}  // namespace korvane
