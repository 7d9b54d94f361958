#!/bin/sh
# Takes the README's picture of the main window with a wing job, under a
# virtual X server, so that it can be made again whenever the window changes:
#     scripts/bildschirmfoto.sh [AUSGABE.png]
# Needs the programs built (make build) and xvfb, openbox, xdotool and
# imagemagick; installs them when run as root on Debian.
set -eu
cd "$(dirname "$0")/.."
ausgabe=${1:-docs/hauptfenster.png}
for p in Xvfb:xvfb openbox:openbox xdotool:xdotool import:imagemagick; do
    if ! command -v "${p%%:*}" >/dev/null 2>&1; then
        if [ "$(id -u)" = 0 ]; then
            apt-get update -qq && apt-get install -y -qq xvfb openbox xdotool imagemagick >/dev/null
            break
        fi
        echo "bildschirmfoto: ${p%%:*} fehlt (Debian: apt-get install ${p#*:})" >&2
        exit 1
    fi
done
[ -x build/bin/kelvaro ] && [ -x build/bin/kelvaro-batch ] || { echo "bildschirmfoto: erst make build" >&2; exit 1; }

ordner=$(mktemp -d)
anzeige=:$((90 + $$ % 9))
aufraeumen() {
    kill "$programm" "$wm" "$xvfb" 2>/dev/null || true
    rm -rf "$ordner"
}
programm=; wm=; xvfb=
trap aufraeumen EXIT

# A tapered wing: a 12 % section of 300 mm chord on the left face and of
# 200 mm on the right, 150 points each, in plotter units (40 a millimetre).
profil() {
    awk -v sehne="$1" -v versatz="$2" 'BEGIN {
        n = 150; pi = 3.14159265358979
        printf "IN;SP1;"
        for (i = 0; i < n; i++) {
            w = 2 * pi * i / (n - 1); x = 0.5 * (1 + cos(w))
            d = 0.6 * (0.2969 * sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x ^ 3 - 0.1015 * x ^ 4)
            y = (w < pi ? d : -d) * sehne + 30
            printf "%s%d,%d;", (i == 0 ? "PU" : "PD"), (x * sehne + versatz) * 40, y * 40
        }
        printf "PU;\n"
    }'
}
profil 300 20 > "$ordner/links.plt"
profil 200 60 > "$ordner/rechts.plt"
mkdir "$ordner/konfig"
build/bin/kelvaro-batch --config "$ordner/konfig" startup /dev/null 2>/dev/null || true
build/bin/kelvaro-batch --config "$ordner/konfig" import "$ordner/links.plt" "$ordner/rechts.plt" "$ordner/fluegel.sto"

Xvfb "$anzeige" -screen 0 1600x1000x24 >/dev/null 2>&1 & xvfb=$!
sleep 1
DISPLAY=$anzeige openbox >/dev/null 2>&1 & wm=$!
sleep 1
DISPLAY=$anzeige build/bin/kelvaro --config "$ordner/konfig" --port sim >/dev/null 2>&1 & programm=$!
sleep 2
export DISPLAY="$anzeige"
# "&Datei" → "&Öffnen", the job typed into the file dialog.
xdotool key alt+d; sleep 0.5
xdotool key Down Return; sleep 1.5
xdotool type --delay 10 "$ordner/fluegel.sto"; xdotool key Return; sleep 1.5
# The left face (the larger one) as the current side, zoomed to it.
xdotool mousemove 46 61 click 1; sleep 0.5
xdotool key ctrl+o; sleep 1
xdotool mousemove 900 300; sleep 0.3
mkdir -p "$(dirname "$ausgabe")"
import -window root "$ausgabe"
echo "bildschirmfoto: $ausgabe"
