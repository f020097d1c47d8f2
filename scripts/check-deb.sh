#!/usr/bin/env bash
# Proves the .deb on a fresh Debian 12: builds it with cpack, makes a minimal
# bookworm system with debootstrap in a temporary folder, installs the package
# there with apt-get and starts corvane under Xvfb for a few seconds. Needs
# root (debootstrap and chroot) and the network to Debian's archive; takes a
# few minutes. Not part of the test run.
# Usage: scripts/check-deb.sh [mirror]
set -euo pipefail
cd "$(dirname "$0")/.."
mirror=${1:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
    echo "check-deb.sh needs root (debootstrap, chroot)" >&2
    exit 1
fi
scripts/install-deps.sh
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
scripts/build.sh >/dev/null
(cd build && rm -f corvane_*.deb && cpack -G DEB >/dev/null)
deb=$(ls build/corvane_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
dpkg-deb --contents "$deb" | awk '{print $6}'

root=$(mktemp -d /tmp/corvane-bookworm.XXXXXX)
chmod 755 "$root" # apt inside downloads as _apt
cleanup() {
    for m in dev/pts dev proc sys; do
        mountpoint -q "$root/$m" && umount -l "$root/$m"
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "== debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || {
    tail -20 "$root.log"
    exit 1
}
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "== apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
in_root dpkg -s corvane | grep -E '^(Status|Version):'
# Xvfb only to give the program a screen; it is not one of Corvane's packages.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb xauth >/dev/null

echo "== corvane under xvfb-run, 5 seconds"
status=0
in_root xvfb-run -a timeout 5 corvane >"$root/tmp/run.log" 2>&1 || status=$?
cat "$root/tmp/run.log"
# timeout's 124: still running after 5 seconds, as a started program is.
if [ "$status" -eq 124 ]; then
    echo "PASS: corvane installed from the .deb on a fresh Debian 12 and kept running until stopped"
else
    echo "FAIL: corvane ended with status $status"
    exit 1
fi
