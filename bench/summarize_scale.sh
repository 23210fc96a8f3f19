#!/usr/bin/env bash
# contrib/ansible/summarize over a large fleet: documents made from the JSON
# reports of the SMBIOS test tables (korvane-report --smbios-file), each copy
# with an identity of its own (name, serial, UUID, addresses, a few package
# versions), at several fleet sizes. Prints, per size, the wall time, the CPU
# time (user + system: what a shared machine's load changes least) and the
# peak memory (maximum resident set) of a summary and of a summary with
# --since against a collection of the same size; the time per machine should
# stay flat and the memory bounded as the fleet grows.
#
#   bench/summarize_scale.sh [--binary PATH] [--sizes "1000 5000 10000"] [--base DIR]
#
# --base DIR takes the base documents from DIR (*.json) instead of making them.
#
# The machine should be idle: the figures are whole-process times.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary="$here/../build/release/src/korvane-report"
sizes="1000 5000 10000"
base=
while (($#)); do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --base) base=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--binary PATH] [--sizes LIST] [--base DIR]" >&2; exit 2 ;;
  esac
done
summarize=$(realpath "$here/../contrib/ansible/summarize")
python=/usr/bin/python3
work=$(mktemp -d /tmp/kvscale.XXXXXX)
trap 'rm -rf "$work"' EXIT

mkdir "$work/base"
if [[ -n $base ]]; then
  cp "$base"/*.json "$work/base/"
else
  binary=$(realpath "$binary")
  for table in "$here"/../tests/data/smbios/*.smbios; do
    name=$(basename "$table" .smbios)
    "$binary" --format json --smbios-file "$table" -o "$work/base/$name.json" >/dev/null 2>&1
  done
fi
echo "base documents: $(ls "$work/base" | wc -l), $(du -sk "$work/base" | cut -f1) KiB"

# make FOLDER COUNT GENERATION: COUNT documents with varied identities; the
# generation changes some package versions and a kernel, as a month would.
make() {
  "$python" - "$work/base" "$1" "$2" "$3" <<'PY'
import json, random, sys, uuid
from pathlib import Path
base, folder, count, generation = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
folder.mkdir(parents=True)
docs = [json.loads(p.read_text()) for p in sorted(base.glob("*.json"))]
rng = random.Random(7)
for i in range(count):
    doc = json.loads(json.dumps(docs[i % len(docs)]))
    name = f"host{i:05d}"
    doc["computer_id"]["computer_name"] = name
    doc["computer_id"]["ip_address"] = f"10.{i >> 16 & 255}.{i >> 8 & 255}.{i & 255}"
    if isinstance(doc.get("system"), dict):
        doc["system"]["serial_number"] = f"SN{rng.getrandbits(40):010X}"
        doc["system"]["uuid"] = uuid.UUID(int=rng.getrandbits(128)).hex.upper()
    apps = doc.get("installed_applications", {}).get("machine_apps", [])
    for app in apps[i % 7::97]:
        app["version"] = app["version"] + f"+g{generation}"
    if generation and i % 10 == 0:
        doc["os"]["product_id"] = "debian 13"
    (folder / f"{name}.json").write_text(json.dumps(doc))
PY
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
printf '%8s %8s %8s %14s %10s %10s %10s %10s\n' machines "time s" "CPU s" "CPU ms/machine" "peak MiB" \
  "--since s" "CPU s" "peak MiB"
for size in $sizes; do
  make "$work/old-$size" "$size" 0
  make "$work/new-$size" "$size" 1
  /usr/bin/time -f '%e %U %S %M' -o "$work/plain.time" "$python" -B "$summarize" "$work/old-$size" >/dev/null
  /usr/bin/time -f '%e %U %S %M' -o "$work/since.time" "$python" -B "$summarize" "$work/new-$size" \
    --since "$work/old-$size" >/dev/null
  read -r plain_s plain_user plain_sys plain_kib <"$work/plain.time"
  read -r since_s since_user since_sys since_kib <"$work/since.time"
  awk -v n="$size" -v t="$plain_s" -v c="$(echo "$plain_user $plain_sys")" -v m="$plain_kib" \
    -v ts="$since_s" -v cs="$(echo "$since_user $since_sys")" -v ms="$since_kib" 'BEGIN {
      split(c, a); split(cs, b); cpu = a[1] + a[2]; cpu_since = b[1] + b[2]
      printf "%8d %8.1f %8.1f %14.2f %10.1f %10.1f %10.1f %10.1f\n", n, t, cpu, 1000 * cpu / n, m / 1024, ts, cpu_since, ms / 1024
    }'
  rm -rf "$work/old-$size" "$work/new-$size"
done
