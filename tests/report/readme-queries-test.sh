#!/bin/bash
# Runs the jq lines of the README's scripting section on real documents: the
# live machine (as run, redacted, and as an unprivileged user when root) and
# the document of every SMBIOS table in the test data. Each line must run
# without an error and print something for every document.
# Usage: readme-queries-test.sh KORVANE_REPORT SOURCE_DIR
set -u
program=$1
source_dir=$2
command -v jq >/dev/null || { echo "jq is not installed: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The README's own lines: an indented "jq ... report.json".
mapfile -t queries < <(sed -n 's/^ *\(jq .* report\.json\)$/\1/p' "$source_dir/README.md")
if [ "${#queries[@]}" -ne 10 ]; then
  echo "expected the ten queries in README.md, found ${#queries[@]}"
  exit 1
fi

documents=()
make_document() {  # NAME COMMAND...
  local name=$1
  shift
  # Run from / so that a user without rights starts in a folder it may read.
  if ! (cd / && "$@" --format json >"$work/$name.json" 2>"$work/$name.err"); then
    echo "$name: the report failed:"
    cat "$work/$name.err"
    exit 1
  fi
  documents+=("$work/$name.json")
}

sections=os,cpu,bios,system,memory,memory_devices,network,drives,installed_applications
make_document live "$program"
make_document live-redacted "$program" --redact
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  make_document nobody env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME HOME=/nonexistent \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$program" --sections "$sections"
fi
for table in "$source_dir"/tests/data/smbios/*.smbios; do
  name=$(basename "$table" .smbios)
  make_document "table-$name" "$program" --sections "$sections" --smbios-file "$table"
done

failed=0
passed=0
for query in "${queries[@]}"; do
  printed=0
  for document in "${documents[@]}"; do
    # The README's line with the document in place of report.json. A list
    # may be empty on one machine (a table without memory modules).
    line=${query% report.json}
    if ! output=$(eval "$line" "'$document'" 2>&1); then
      echo "FAILED on $(basename "$document"): $query"
      echo "$output" | head -5
      failed=$((failed + 1))
    else
      passed=$((passed + 1))
      [ -n "$output" ] && printed=$((printed + 1))
    fi
  done
  if [ "$printed" -eq 0 ]; then
    echo "FAILED: no document gives an answer to $query"
    failed=$((failed + 1))
  fi
done
# The total memory is a number on every document.
for document in "${documents[@]}"; do
  total=$(eval "${queries[0]% report.json}" "'$document'")
  if ! [[ $total =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
    echo "FAILED on $(basename "$document"): total memory is \"$total\""
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
