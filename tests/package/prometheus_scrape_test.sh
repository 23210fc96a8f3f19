#!/usr/bin/env bash
# The metrics export as a fleet watches it: korvane-report --format prometheus
# writes its file into a textfile-collector folder, promtool checks it, Debian's
# prometheus-node-exporter serves it and a Prometheus server of the test's own
# (own configuration, own data folder, free ports, 127.0.0.1 only) scrapes
# it; the test asks Prometheus's HTTP API for korvane_info and a disk gauge.
# Both servers are stopped on every path.
# Usage: prometheus_scrape_test.sh KORVANE_REPORT [ANSWER_FILE]
# ANSWER_FILE: where to keep the API's answers (for a note on the run).
# Exits 77 (skipped) when it cannot run here, saying why.
set -euo pipefail
report_program=$(realpath "$1")
answer_file=${2:-}

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in promtool prometheus prometheus-node-exporter python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d /tmp/kvprom.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# Two ports nothing listens on, as the system hands them out.
read -r exporter_port prometheus_port < <(python3 - <<'PY'
import socket
socks = [socket.socket() for _ in range(2)]
for s in socks:
    s.bind(("127.0.0.1", 0))
print(*(s.getsockname()[1] for s in socks))
PY
)

mkdir "$work/textfile" "$work/data"
"$report_program" --format prometheus -o "$work/textfile/korvane.prom" >/dev/null
promtool check metrics <"$work/textfile/korvane.prom" >"$work/promtool.out" 2>&1 ||
  { cat "$work/promtool.out" "$work/textfile/korvane.prom"; fail "promtool check metrics"; }
# Written in place by rename: no temporary file is left for the collector.
[[ $(ls -A "$work/textfile") == korvane.prom ]] || fail "the folder holds more than korvane.prom: $(ls -A "$work/textfile")"

prometheus-node-exporter --web.listen-address="127.0.0.1:$exporter_port" --collector.disable-defaults \
  --collector.textfile --collector.textfile.directory="$work/textfile" >"$work/exporter.log" 2>&1 &
pids+=($!)
cat >"$work/prometheus.yml" <<CONFIG
global:
  scrape_interval: 1s
  evaluation_interval: 1s
scrape_configs:
  - job_name: korvane
    static_configs:
      - targets: ["127.0.0.1:$exporter_port"]
CONFIG
prometheus --config.file="$work/prometheus.yml" --storage.tsdb.path="$work/data" \
  --web.listen-address="127.0.0.1:$prometheus_port" >"$work/prometheus.log" 2>&1 &
pids+=($!)

# query PROMQL: the API's JSON answer once the result holds a series; bounded.
query() {
  python3 - "$prometheus_port" "$1" <<'PY'
import json, sys, time, urllib.parse, urllib.request
port, promql = sys.argv[1], sys.argv[2]
url = f"http://127.0.0.1:{port}/api/v1/query?" + urllib.parse.urlencode({"query": promql})
deadline = time.monotonic() + 60
while True:
    try:
        with urllib.request.urlopen(url, timeout=5) as answer:
            body = json.load(answer)
        if body.get("status") == "success" and body["data"]["result"]:
            print(json.dumps(body))
            sys.exit(0)
    except OSError:
        pass
    if time.monotonic() > deadline:
        sys.exit(f"no series for {promql} within 60 s")
    time.sleep(0.5)
PY
}
info=$(query korvane_info) || { tail -5 "$work/exporter.log" "$work/prometheus.log"; fail "korvane_info not scraped"; }
# Prometheus drops labels with empty values (a machine without an SMBIOS
# table has no maker): the kernel's is always there.
python3 -c 'import json,sys; m=json.loads(sys.argv[1])["data"]["result"][0]["metric"]; \
  assert m["job"]=="korvane" and m.get("kernel"), m' "$info" || fail "korvane_info lacks its labels: $info"
# A disk gauge where the machine lists disks; the memory gauge always.
if grep -q '^korvane_disk_health_read' "$work/textfile/korvane.prom"; then
  gauge=korvane_disk_health_read
else
  gauge=korvane_memory_visible_bytes
fi
value=$(query "$gauge") || fail "$gauge not scraped"
echo "korvane_info: $info"
echo "$gauge: $value"
[[ -z $answer_file ]] || printf '%s\n%s\n' "$info" "$value" >"$answer_file"
echo "PASSED"
