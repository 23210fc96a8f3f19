#!/usr/bin/env bash
# The full live report against the peers that are installed (hwinfo --all,
# lshw, inxi -v8), warm and cold. Cold: Korvane's cache folder is removed
# before each of its runs. Prints hyperfine's medians, then the median of
# Korvane's time divided by the peer's over paired runs (one Korvane run and
# one peer run back to back, so that a busy moment hits both), the same for
# CPU time (user + system, which a shared machine's load changes less than
# the wall time), and Korvane's CPU time and peak memory. Install the peers with
# `scripts/setup-debian.sh --bench`.
#
#   bench/peers.sh [--runs N] [--binary PATH] [--peer COMMAND]... [--all] [--xvfb]
#
# --peer replaces the default peers (repeat it for several). --all measures
# korvane-report --all (the default sections and the device sections, the
# work hwinfo --all does) instead of the default report. --xvfb runs every
# command with a display: a private Xvfb started for the run (the X sources
# of the default report are then read too).
#
# The machine should be idle: the figures are whole-process times.
#
# Everything runs in a network namespace of its own with only loopback up:
# a peer that looks for the machine's address on the Internet (inxi's WAN
# address, through dig or the web) reaches nothing past this machine.
set -euo pipefail
if [ -z "${KORVANE_PRIVATE_NETWORK:-}" ]; then
  private=(unshare --net)
  [ "$(id -u)" = 0 ] || private=(unshare --user --map-current-user --net)
  exec env KORVANE_PRIVATE_NETWORK=1 "${private[@]}" -- \
    bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi

runs=15
chosen=()
binary="$(dirname "$0")/../build/release/src/korvane-report"
report_options=""
xvfb=0
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --peer) chosen+=("$2"); shift 2 ;;
    --all) report_options="--all "; shift ;;
    --xvfb) xvfb=1; shift ;;
    *) echo "usage: $0 [--runs N] [--binary PATH] [--peer COMMAND]... [--all] [--xvfb]" >&2; exit 2 ;;
  esac
done
binary="$(realpath "$binary")"
command -v hyperfine >/dev/null || { echo "hyperfine is missing: scripts/setup-debian.sh --bench" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
if ((xvfb)); then
  command -v Xvfb >/dev/null || { echo "Xvfb is missing: scripts/setup-debian.sh" >&2; exit 1; }
  # A display number no other server holds; Xvfb says which it took.
  # -noreset: a server whose last client leaves starts over and compiles its
  # keymap again (xkbcomp), which the next client's connection waits for.
  # Each measured command is that client here; a desktop's server always has
  # clients, and never makes a report wait for that.
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 10 number <&"$displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"
  echo "display: $DISPLAY (Xvfb)"
else
  unset DISPLAY WAYLAND_DISPLAY
fi

peers=("${chosen[@]}")
if ((${#peers[@]} == 0)); then
  command -v hwinfo >/dev/null && peers+=("hwinfo --all")
  command -v lshw >/dev/null && peers+=("lshw")
  command -v inxi >/dev/null && peers+=("inxi -v8")
fi
korvane="$binary ${report_options}-o $work/report.txt"

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
hf=(hyperfine --style basic --runs "$runs" --output=null)
"${hf[@]}" --warmup 2 --export-json "$work/warm.json" "$korvane" "${peers[@]}" >/dev/null
"${hf[@]}" --prepare "rm -rf $XDG_CACHE_HOME" --export-json "$work/cold.json" "$korvane" >/dev/null

python3 - "$work" "$runs" "$korvane" "${peers[@]}" <<'EOF'
import json, os, shlex, statistics, subprocess, sys, time
work, runs, korvane, peers = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
cache = os.environ["XDG_CACHE_HOME"]

devnull = os.open(os.devnull, os.O_WRONLY)
quiet = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]

# posix_spawn: less of Python's own work in the time than subprocess.
def run(command):
    argv = shlex.split(command)
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=quiet)
    _, _, usage = os.wait4(pid, 0)
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime

# A child's ru_maxrss counts the memory of the process it was forked from
# (here Python's, about 13 MiB) until its exec; /usr/bin/time is small.
def peak_mib(command):
    if not os.path.exists("/usr/bin/time"):
        return float("nan")
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", os.path.join(work, "rss")] + shlex.split(command),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(work, "rss")) as f:
        return int(f.read().split()[-1]) / 1024

def medians(name):
    with open(os.path.join(work, name)) as f:
        return {r["command"]: statistics.median(r["times"]) for r in json.load(f)["results"]}

for label, file in (("warm", "warm.json"), ("cold", "cold.json")):
    for command, seconds in medians(file).items():
        print(f"{label:4}  median {seconds * 1000:8.1f} ms  {command}")

for label, cold in (("warm", False), ("cold", True)):
    own = []
    ratios = {peer: [] for peer in peers}
    cpu_ratios = {peer: [] for peer in peers}
    run(korvane)  # fills the cache for the warm runs
    for _ in range(runs):
        for peer in peers:
            if cold:
                subprocess.run(["rm", "-rf", cache])
            mine = run(korvane)
            own.append(mine)
            theirs = run(peer)
            ratios[peer].append(mine[0] / theirs[0])
            cpu_ratios[peer].append(mine[1] / theirs[1])
    wall = statistics.median(r[0] for r in own) * 1000
    cpu = statistics.median(r[1] for r in own) * 1000
    if cold:
        subprocess.run(["rm", "-rf", cache])
    rss = peak_mib(korvane)
    print(f"{label}: korvane wall {wall:.1f} ms, CPU {cpu:.1f} ms, peak RSS {rss:.1f} MiB")
    for peer, values in ratios.items():
        print(f"{label}: median ratio korvane / {peer}: {statistics.median(values):.3f}, "
              f"CPU {statistics.median(cpu_ratios[peer]):.3f}")
EOF
