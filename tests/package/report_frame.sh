# Sourced by the package tests: check_report_frame FILE checks the frame of a
# report written by an installed korvane-report: the header line, 68 dashes,
# and the 36 section headings in order, each underlined with as many dashes,
# every line ending in CR LF.

check_report_frame() {
  awk '
    BEGIN {
      n = split("Computer ID|OS Info|System Info|Base Board Info|Enclosure Info|BIOS Info|CPU Info|" \
                "General CPU Info|Memory Info|Memory Device Information|" \
                "Memory Device Mapped Address Information|Network Info|Drives Info|Keyboard Stat|" \
                "Date, Time and Localization Info|Screen Info|Mouse Info|" \
                "Built-in Pointing Device Information|Port Connector Information|" \
                "System Slot Information|OnBoard System Information|Cooling Device Information|" \
                "Temperature Probe Information|Misc Info|System Folders Info|Printers Info|APM Info|" \
                "Battery Information|Installed Applications|Running Process|Environment Info|" \
                "Machine Auto Runs|User Auto Runs|User Startup Folder|Machine Startup Folder|" \
                "Installed Fonts", titles, "|")
      next_title = 1
    }
    !/\r$/ { printf "line %d does not end in CR LF\n", NR; bad = 1; exit }
    { sub(/\r$/, "") }
    NR == 1 && !/^Computer Info report created by Korvane at [0-9]/ { print "wrong header: " $0; bad = 1; exit }
    NR == 2 && $0 != "--------------------------------------------------------------------" {
      print "line 2 is not 68 dashes"; bad = 1; exit
    }
    next_title <= n && prev_blank && $0 == titles[next_title] { heading = $0; next }
    heading != "" {
      underline = heading; gsub(/./, "-", underline)
      if ($0 != underline) { print "heading not underlined: " heading; bad = 1; exit }
      heading = ""; ++next_title
    }
    { prev_blank = ($0 == "") }
    END {
      if (bad) exit 1
      if (next_title <= n) { print "missing or out of order: " titles[next_title]; exit 1 }
    }
  ' "$1"
}
