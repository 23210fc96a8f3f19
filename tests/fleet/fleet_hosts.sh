# Test hosts for the fleet test, each a machine of its own as far as a client
# over SSH can tell: its own network namespace (an address on a private
# bridge), its own host name (UTS namespace) and its own root file system (an
# overlay over / whose changes land in the test's folder), running its own
# sshd on a non-default port that admits one key made for the test.
# Nothing reaches the machine's own network or file system.
#
# Sourced by the fleet test. Needs root, iproute2, sshd and overlayfs.
# Usage: fleet_init DIR; fleet_add_host NAME ADDRESS ...; fleet_cleanup.

FLEET_PORT=2222
FLEET_NET=10.213.7
FLEET_CONTROLLER_ADDRESS=$FLEET_NET.1

fleet_init() {
  FLEET_DIR=$1
  FLEET_TAG=kvf$$
  FLEET_CTL=$FLEET_TAG-ctl
  FLEET_NAMESPACES=()
  FLEET_PIDS=()
  mkdir -p "$FLEET_DIR"
  ssh-keygen -q -t ed25519 -N '' -C korvane-fleet-test -f "$FLEET_DIR/id_ed25519"
  ssh-keygen -q -t ed25519 -N '' -C korvane-fleet-host -f "$FLEET_DIR/host_ed25519"
  # The controller's namespace holds the bridge every host is plugged into.
  ip netns add "$FLEET_CTL"
  FLEET_NAMESPACES+=("$FLEET_CTL")
  ip -n "$FLEET_CTL" link set lo up
  ip -n "$FLEET_CTL" link add br0 type bridge
  ip -n "$FLEET_CTL" addr add "$FLEET_CONTROLLER_ADDRESS/24" dev br0
  ip -n "$FLEET_CTL" link set br0 up
}

# fleet_add_host NAME ADDRESS: a host reachable at ADDRESS:FLEET_PORT whose
# host name is NAME.
fleet_add_host() {
  local name=$1 address=$2 index=${#FLEET_NAMESPACES[@]}
  local ns=$FLEET_TAG-h$index host_dir=$FLEET_DIR/hosts/$name
  ip netns add "$ns"
  FLEET_NAMESPACES+=("$ns")
  ip -n "$ns" link set lo up
  ip link add "${FLEET_TAG}v$index" netns "$FLEET_CTL" type veth peer name eth0 netns "$ns"
  ip -n "$FLEET_CTL" link set "${FLEET_TAG}v$index" master br0 up
  ip -n "$ns" addr add "$address/24" dev eth0
  ip -n "$ns" link set eth0 up
  ip -n "$ns" route add default via "$FLEET_CONTROLLER_ADDRESS"

  mkdir -p "$host_dir"/{upper,work,root}
  mkdir -p "$host_dir/upper/etc/ssh" "$host_dir/upper/root/.ssh"
  cp "$FLEET_DIR/host_ed25519" "$host_dir/upper/etc/ssh/korvane_fleet_host_key"
  cp "$FLEET_DIR/id_ed25519.pub" "$host_dir/upper/root/.ssh/korvane_fleet_keys"
  chmod 700 "$host_dir/upper/root/.ssh"
  echo "$name" >"$host_dir/upper/etc/hostname"
  cat >"$host_dir/upper/etc/ssh/korvane_fleet_sshd_config" <<CONFIG
Port $FLEET_PORT
ListenAddress $address
HostKey /etc/ssh/korvane_fleet_host_key
PermitRootLogin prohibit-password
AuthorizedKeysFile /root/.ssh/korvane_fleet_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
PidFile /run/korvane_fleet_sshd.pid
Subsystem sftp internal-sftp
CONFIG
  # The mounts live in a mount namespace of the host's own and vanish with
  # its last process; sshd runs in the foreground so that killing this one
  # process group ends the host.
  setsid ip netns exec "$ns" unshare --mount --uts --propagation private --fork bash -c '
    set -e
    dir=$1 name=$2
    hostname "$name"
    mount -t overlay overlay -o "lowerdir=/,upperdir=$dir/upper,workdir=$dir/work" "$dir/root"
    mount -t proc proc "$dir/root/proc"
    mount -t sysfs sysfs "$dir/root/sys"
    mount --rbind /dev "$dir/root/dev"
    mount -t tmpfs tmpfs "$dir/root/run"
    mount -t tmpfs tmpfs "$dir/root/tmp"
    mkdir -p "$dir/root/run/sshd"
    exec chroot "$dir/root" /usr/sbin/sshd -D -e -f /etc/ssh/korvane_fleet_sshd_config
  ' fleet-host "$host_dir" "$name" >"$FLEET_DIR/$name.sshd.log" 2>&1 &
  FLEET_PIDS+=($!)
  local tries=0
  until ip netns exec "$FLEET_CTL" bash -c "exec 3<>/dev/tcp/$address/$FLEET_PORT" 2>/dev/null; do
    tries=$((tries + 1))
    if ((tries > 100)); then
      echo "fleet: the host $name did not start sshd:" >&2
      cat "$FLEET_DIR/$name.sshd.log" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Runs a command in the controller's network namespace.
fleet_controller() { ip netns exec "$FLEET_CTL" "$@"; }

fleet_cleanup() {
  local pid
  for pid in "${FLEET_PIDS[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  for pid in "${FLEET_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  local ns
  for ns in "${FLEET_NAMESPACES[@]}"; do
    # Whatever still runs in a namespace (a login session) ends with it.
    ip netns pids "$ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
  done
  FLEET_PIDS=()
  FLEET_NAMESPACES=()
}
