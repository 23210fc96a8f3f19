# Sourced by the test scripts: record_skip NAME REASON notes a test that
# could not run here, with its reason, in the file named by KORVANE_SKIP_LOG
# (the test command lists them at its end and, under CI, fails on any that is
# not expected), and says so on standard output.
record_skip() {
  echo "SKIPPED: $1: $2"
  if [[ -n ${KORVANE_SKIP_LOG:-} ]]; then
    printf '%s\t%s\n' "$1" "$2" >>"$KORVANE_SKIP_LOG"
  fi
}
