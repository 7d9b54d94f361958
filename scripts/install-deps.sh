#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
set -e
# Further packages a target needs (the Debian package: its tools) come as arguments.
pkgs="$* cmake make g++ clang libclang-rt-14-dev pkg-config qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev locales libgtest-dev libgmock-dev libbenchmark-dev"
missing=""
for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installiere:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
