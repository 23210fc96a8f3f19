#!/bin/sh
# A machine with a chosen identity, for the redaction test: run inside new
# UTS, network and mount namespaces (unshare), it names the host, adds a user,
# an interface with IPv4, IPv6 and MAC addresses, a labelled volume (with the
# link udev would make, so that the user can read the label), a user unit and
# an autostart entry that repeat all of these, and then writes the report as
# that user: redacted as text with its HTML copy, as JSON and under the default
# name, and once unredacted. Everything it makes lies below the folder it is
# given or in the namespaces, which end with it.
#
# usage: redaction_namespace.sh FOLDER KORVANE_REPORT SMBIOS_DUMP
# exit status 77: the machine does not allow what the test needs.
set -eu

T=$1
PROGRAM=$2
DUMP=$3
USER_NAME=zqjdoe
USER_ID=4242
HOME_DIR=$T/home/$USER_NAME

hostname zq-host7.corp-zq.example

ip link set lo up
# A pair of virtual Ethernet ends: one of them is the machine's interface.
ip link add zqeth0 type veth peer name zqeth1 || exit 77
ip link set zqeth0 address 02:fc:aa:bb:cc:dd
ip addr add 203.0.113.77/24 dev zqeth0
ip -6 addr add 2001:db8:77::5/64 dev zqeth0 nodad
ip link set zqeth1 up
ip link set zqeth0 up

# The user, known to the password database of this mount namespace only.
mount --make-rprivate /
cp /etc/passwd "$T/passwd"
cp /etc/group "$T/group"
echo "$USER_NAME:x:$USER_ID:$USER_ID:Zq Doe:$HOME_DIR:/bin/sh" >>"$T/passwd"
echo "$USER_NAME:x:$USER_ID:" >>"$T/group"
mount --bind "$T/passwd" /etc/passwd
mount --bind "$T/group" /etc/group

# A labelled volume below the user's media folder.
truncate -s 8M "$T/volume.img"
mkfs.ext2 -q -L ZQLABEL -U c0ffee00-1234-4567-89ab-cdef01234567 "$T/volume.img" || exit 77
MEDIA=$T/media/$USER_NAME/ZQLABEL
mkdir -p "$MEDIA"
mount -o loop "$T/volume.img" "$MEDIA" || exit 77
LOOP=$(findmnt -n -o SOURCE "$MEDIA")
MAJOR=$(stat -c '%t' "$LOOP")
MINOR=$(stat -c '%T' "$LOOP")

# A /dev of this namespace with udev's label link to the loop device.
mkdir "$T/real-dev"
mount --rbind /dev "$T/real-dev"
mount -t tmpfs -o mode=0755 zq-dev /dev
for node in null zero full random urandom tty; do
  touch "/dev/$node"
  mount --bind "$T/real-dev/$node" "/dev/$node"
done
ln -s /proc/self/fd /dev/fd
mknod "/dev/$(basename "$LOOP")" b "$((0x$MAJOR))" "$((0x$MINOR))"
mkdir -p /dev/disk/by-label /dev/disk/by-uuid
ln -s "../../$(basename "$LOOP")" /dev/disk/by-label/ZQLABEL
ln -s "../../$(basename "$LOOP")" /dev/disk/by-uuid/c0ffee00-1234-4567-89ab-cdef01234567

# The user's files: a unit and an autostart entry that name everything.
WORK=$HOME_DIR/work-$USER_NAME
mkdir -p "$WORK" "$HOME_DIR/.config/systemd/user/default.target.wants" "$HOME_DIR/.config/autostart" \
  "$HOME_DIR/.cache"
cat >"$HOME_DIR/.config/systemd/user/default.target.wants/zq-sync.service" <<EOF
[Service]
ExecStart=/usr/bin/rsync -a $WORK/ $USER_NAME@203.0.113.10:/b/zq-host7/ --mail=$USER_NAME@corp-zq.example --mac 02:FC:AA:BB:CC:DD --bind [2001:db8:77::5]:873 --id 1f3e0c5a-2d7b-6e4c-9f81-0a2b4c6d8e10 --tag ZQSER-8842
EOF
printf '[Desktop Entry]\nType=Application\nExec=true\n' >"$HOME_DIR/.config/autostart/$USER_NAME@zq-host7-sync.desktop"
chown -R "$USER_ID:$USER_ID" "$T/home"

# The report, as the user.
run() {
  (cd "$WORK" && env -i PATH=/usr/bin:/bin HOME="$HOME_DIR" USER=$USER_NAME LOGNAME=$USER_NAME \
    XDG_CACHE_HOME="$HOME_DIR/.cache" LANG=C.UTF-8 \
    setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups "$PROGRAM" --smbios-file "$DUMP" "$@")
}
run --redact -o "$WORK/redacted.txt" --html >"$T/printed.txt" 2>"$T/errors.txt"
run --redact --format json -o "$WORK/redacted.json" >>"$T/printed.txt" 2>>"$T/errors.txt"
run --redact >>"$T/printed.txt" 2>>"$T/errors.txt"
run -o "$WORK/plain.txt" >>"$T/printed.txt" 2>>"$T/errors.txt"
cp "$WORK/redacted.txt" "$WORK/redacted.html" "$WORK/redacted.json" "$WORK/plain.txt" "$T/"
ls "$WORK" >"$T/work-files.txt"
