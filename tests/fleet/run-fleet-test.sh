#!/usr/bin/env bash
# The fleet playbook as an administrator runs it: three hosts with their own
# names, addresses, roots and sshd, reached over SSH by Ansible; one more host
# in the inventory that is down. Checks the install from the Debian package,
# the three fetched reports and their summary (columns, spreadsheet-safe CSV,
# the page, changes since the first collection), idempotence of the install,
# the local fact, the redacted collection, the report run as root by default,
# a collection with 30 more hosts that are down (addresses inside the test's
# own bridge where nothing answers) that takes no longer than the three alone
# plus the SSH timeout, the local connection, and the Windows tasks by syntax
# check and lint.
#
# Usage: run-fleet-test.sh KORVANE_DEB KORVANE_REPORT
# Exits 77 (skipped) when it cannot run here, saying why.
set -euo pipefail
deb=$(realpath "$1")
report_program=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
ansible_dir=$(cd "$here/../../contrib/ansible" && pwd)

source "$here/../record_skip.sh"
skip() {
  record_skip "fleet test" "$*"
  exit 77
}
[[ $(id -u) == 0 ]] || skip "needs root for network namespaces and overlay mounts"
unshare --net --mount --uts true 2>/dev/null || skip "this machine allows no network, mount and UTS namespaces"
for tool in ansible-playbook ansible ansible-lint sshd ssh-keygen ip jq python3; do
  command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] || skip "$tool is not installed"
done

work=$(mktemp -d /tmp/kvf.XXXXXX)
. "$here/fleet_hosts.sh"
cleanup() { fleet_cleanup; rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
fail() { echo "FAILED: $*" >&2; exit 1; }

fleet_init "$work/fleet"
declare -A address=([alpha]=$FLEET_NET.11 [bravo]=$FLEET_NET.12 [charlie]=$FLEET_NET.13)
for host in alpha bravo charlie; do fleet_add_host "$host" "${address[$host]}"; done

# delta is in the inventory but nothing answers at its address.
cat >"$work/inventory" <<INVENTORY
[fleet]
alpha ansible_host=${address[alpha]}
bravo ansible_host=${address[bravo]}
charlie ansible_host=${address[charlie]}
delta ansible_host=$FLEET_NET.14

[fleet:vars]
ansible_user=root
ansible_port=$FLEET_PORT
ansible_ssh_private_key_file=$work/fleet/id_ed25519
ansible_ssh_common_args=-o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o ConnectTimeout=5
ansible_python_interpreter=/usr/bin/python3
INVENTORY

# Ansible keeps its own files under the test's folder, never in ~/.ansible.
export ANSIBLE_HOME=$work/ansible ANSIBLE_LOCAL_TEMP=$work/ansible/tmp
export ANSIBLE_SSH_CONTROL_PATH_DIR=$work/cp ANSIBLE_RETRY_FILES_ENABLED=false
export ANSIBLE_HOST_KEY_CHECKING=false ANSIBLE_NOCOLOR=1 ANSIBLE_FORCE_COLOR=0
export ANSIBLE_STDOUT_CALLBACK=json

# play RESULT_FILE ARGS...: runs collect.yml from the controller's namespace;
# the JSON callback's result goes to RESULT_FILE, the exit status is echoed.
play() {
  local out=$1
  shift
  local status=0
  fleet_controller ansible-playbook -i "$work/inventory" "$ansible_dir/collect.yml" \
    -e "korvane_deb=$deb" "$@" >"$out" 2>"$out.err" || status=$?
  echo "$status"
}
# why RESULT_FILE HOST: the tasks that failed on HOST and what they said.
why() {
  jq --arg host "$2" '[.plays[].tasks[] | select(.hosts[$host].failed or .hosts[$host].unreachable)
    | {task: .task.name, msg: .hosts[$host].msg, stderr: .hosts[$host].stderr}]' "$1" >&2 || cat "$1.err" >&2
}
# task_status RESULT_FILE TASK_NAME HOST: "changed", "ok", "failed" or "skipped".
task_status() {
  jq -r --arg task "$2" --arg host "$3" '
    [.plays[].tasks[] | select(.task.name == $task or (.task.name | endswith(" : " + $task)))
      | .hosts[$host] // empty][0]
    | if . == null then "absent" elif .failed then "failed" elif .skipped then "skipped"
      elif .changed then "changed" else "ok" end' "$1"
}

echo "--- first collection: install from the package, three reports, one host down"
status=$(play "$work/run1.json" -e "korvane_reports_dir=$work/reports")
# 4: some host was unreachable; the others still delivered.
[[ $status == 4 ]] || { cat "$work/run1.json.err"; fail "ansible-playbook exited $status, not 4 (one host unreachable)"; }
[[ $(jq -r '.stats.delta.unreachable' "$work/run1.json") == 1 ]] || fail "delta is not reported unreachable"
for host in alpha bravo charlie; do
  [[ $(jq -r ".stats.$host.failures + .stats.$host.unreachable" "$work/run1.json") == 0 ]] ||
    { why "$work/run1.json" "$host"; fail "$host did not deliver"; }
  [[ $(task_status "$work/run1.json" "Install the package and what it depends on" "$host") == changed ]] ||
    fail "the package was not installed on $host"
  report=$work/reports/$host.json
  [[ -s $report ]] || fail "no report fetched from $host"
  name=$(jq -r '.computer_id.computer_name' "$report")
  [[ $name == "$host" ]] || fail "the report fetched as $host names the computer '$name'"
  # No report left behind in the host's temporary folder.
  left=$(fleet_controller ssh -i "$work/fleet/id_ed25519" -p "$FLEET_PORT" -o StrictHostKeyChecking=no \
    -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR "root@${address[$host]}" 'ls -d /tmp/korvane.* 2>/dev/null || true')
  [[ -z $left ]] || fail "$host keeps $left"
done
[[ ! -e $work/reports/delta.json ]] || fail "a report for the host that is down"

echo "--- fleet summary"
"$ansible_dir/summarize" "$work/reports"
[[ $(wc -l <"$work/reports/fleet.csv") == 4 ]] || { cat "$work/reports/fleet.csv"; fail "fleet.csv has not one row per machine"; }
[[ $(head -1 "$work/reports/fleet.csv") == host,*$'\r' ]] || fail "fleet.csv lines do not end in CR LF"
for host in alpha bravo charlie; do
  grep -q "^$host," "$work/reports/fleet.csv" || fail "no row for $host in fleet.csv"
  [[ $(jq -r --arg h "$host" '[.machines[] | select(.host == $h)] | length' "$work/reports/fleet.json") == 1 ]] ||
    fail "no machine $host in fleet.json"
  # The report ran as root (become), so it says so, and the columns of the
  # machine's own figures are filled.
  for column in administrator os_id threads memory_visible_gib packages report_time; do
    value=$(jq -r --arg h "$host" --arg c "$column" '.machines[] | select(.host == $h) | .[$c]' "$work/reports/fleet.json")
    [[ -n $value ]] || fail "$host has no $column in the summary"
  done
  [[ $(jq -r --arg h "$host" '.machines[] | select(.host == $h) | .administrator' "$work/reports/fleet.json") == yes ]] ||
    fail "the report on $host did not run as administrator"
  grep -q "<td>$host</td>" "$work/reports/fleet.html" || fail "no row for $host in fleet.html"
done

echo "--- second collection, redacted: nothing to install"
status=$(play "$work/run2.json" -e "korvane_reports_dir=$work/redacted" -e korvane_redact=true -l alpha,bravo,charlie)
[[ $status == 0 ]] || { cat "$work/run2.json.err"; fail "the second run exited $status"; }
for host in alpha bravo charlie; do
  for task in "Keep a copy of the package on the host" "Install the package and what it depends on" \
    "Install the Korvane fact source"; do
    [[ $(task_status "$work/run2.json" "$task" "$host") == ok ]] || fail "'$task' changed $host on the second run"
  done
  grep -q "$host" "$work/redacted/$host.json" && fail "the redacted report of $host names it"
done
"$ansible_dir/summarize" "$work/redacted"
[[ $(jq -r '[.machines[].serial] | map(select(. != "")) | length' "$work/redacted/fleet.json") == 0 ]] ||
  fail "a serial number in the summary of redacted reports"

echo "--- changes since the first collection"
"$ansible_dir/summarize" "$work/redacted" --since "$work/reports" >/dev/null
jq -e '.hosts | type == "array"' "$work/redacted/changes.json" >/dev/null || fail "no changes.json"
[[ $(head -1 "$work/redacted/changes.csv") == $'host,change,old,new\r' ]] || fail "changes.csv has no header"

echo "--- 30 more hosts that are down: the three reachable ones are not held up"
down_inventory=$work/inventory-down
cp "$work/inventory" "$down_inventory"
for n in $(seq 100 129); do
  sed -i "/^\[fleet:vars\]/i down$n ansible_host=$FLEET_NET.$n" "$down_inventory"
done
timed_play() {
  local out=$1 inventory=$2
  shift 2
  local start status=0
  start=$(date +%s.%N)
  fleet_controller ansible-playbook -i "$inventory" -f 40 "$ansible_dir/collect.yml" -e korvane_install=false \
    "$@" >"$out" 2>"$out.err" || status=$?
  echo "$status $(awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN { printf "%.1f", a - b }')"
}
read -r status three < <(timed_play "$work/run3.json" "$work/inventory" -e "korvane_reports_dir=$work/r3" -l alpha,bravo,charlie)
[[ $status == 0 ]] || { cat "$work/run3.json.err"; fail "the run over the three hosts exited $status"; }
read -r status all < <(timed_play "$work/run4.json" "$down_inventory" -e "korvane_reports_dir=$work/r4")
[[ $status == 4 ]] || { cat "$work/run4.json.err"; fail "the run with 31 hosts down exited $status, not 4"; }
[[ $(jq '[.stats[] | select(.unreachable > 0)] | length' "$work/run4.json") == 31 ]] ||
  fail "not 31 hosts reported unreachable"
for host in alpha bravo charlie; do [[ -s $work/r4/$host.json ]] || fail "no report from $host beside the hosts that are down"; done
# ConnectTimeout=5: the hosts that are down cost one timeout, in parallel.
echo "three hosts: ${three}s; with 31 hosts down: ${all}s"
awk -v a="$all" -v t="$three" 'BEGIN { exit !(a <= t + 5 + 10) }' || fail "the hosts that are down slowed the run: ${all}s against ${three}s"

echo "--- the local fact"
fleet_controller ansible -i "$work/inventory" alpha -m ansible.builtin.setup -a filter=ansible_local \
  >"$work/fact.json" 2>"$work/fact.err" || { cat "$work/fact.err"; fail "setup failed on alpha"; }
grep -q '"computer_name"' "$work/fact.json" || { head -c 2000 "$work/fact.json"; fail "no Korvane fact on alpha"; }
grep -q '"storage_devices"' "$work/fact.json" || fail "the Korvane fact is no --all report"

echo "--- the controller itself, with korvane-report from PATH"
local_dir=$work/local-bin
mkdir -p "$local_dir"
ln -s "$report_program" "$local_dir/korvane-report"
status=0
PATH=$local_dir:$PATH ansible-playbook -i localhost, -c local "$ansible_dir/collect.yml" \
  -e korvane_install=false -e "korvane_reports_dir=$work/local" -e korvane_text=true \
  >"$work/local.json" 2>"$work/local.err" || status=$?
[[ $status == 0 ]] || { cat "$work/local.err"; fail "the local run exited $status"; }
jq -e . "$work/local/localhost.json" >/dev/null || fail "no JSON report from the local run"
[[ -s $work/local/localhost.txt ]] || fail "no text report from the local run"

echo "--- the Windows tasks: syntax and lint"
(cd "$ansible_dir" && ansible-playbook --syntax-check -i localhost, collect.yml >/dev/null)
(cd "$ansible_dir" && ansible-lint --nocolor collect.yml roles/korvane >"$work/lint.out" 2>&1) ||
  { cat "$work/lint.out"; fail "ansible-lint"; }
echo "PASSED"
