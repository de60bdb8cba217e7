#!/usr/bin/env bash
# The North-South advantage in the real program under Xvfb: Shift+A opens its
# settings, "+" raises the level five times, "Tester l'avantage..." opens the
# test, Enter starts its games behind it and its curve fills; "E" and "P" show
# the difference and its ranges; Escape ends the test and reopens the
# settings, whose Cancel puts the level back.
# Screenshots: settings, level_plus5, test_opened, curve_share,
# curve_difference, curve_ranges, reopened, closed.
# Usage: xvfb_advantage.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 420 459

user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI

focus() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.3; }
# The pixels of the curve's blue in a screenshot.
blue_pixels() {
  python3 - "$out/$1.png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
pos, chunks, width, height = 8, [], 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR": width, height = struct.unpack(">II", body[:8])
    if kind == b"IDAT": chunks.append(body)
    pos += 12 + n
raw = zlib.decompress(b"".join(chunks))
stride, bpp = width * 3 + 1, 3
count, prev = 0, bytearray(width * 3)
for y in range(height):
    f, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
    for i in range(len(line)):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    count += sum(1 for x in range(width) if line[3*x] < 40 and line[3*x+1] < 40 and line[3*x+2] > 200)
    prev = line
print(count)
PY
}

start_quorvin "$program"
xdotool mousemove --window "$window" 400 300 click 1
focus "$window"

xdotool key shift+a
settings=$(wait_title "gler l'avantage Nord-Sud") || { shot stuck; fail "Shift+A did not open the advantage settings"; }
focus "$settings"
shot settings
for _ in 1 2 3 4 5; do xdotool type "+"; sleep 0.2; done
sleep 0.3
shot level_plus5
# From "+": "+10", the kind of advantage, then the test button.
xdotool key Tab Tab Tab space
test_dialog=$(wait_title "^Tester l'avantage Nord-Sud") || { shot stuck; fail "the test did not open"; }
focus "$test_dialog"
shot test_opened
xdotool key Return
sleep 20
focus "$test_dialog"
shot curve_share
[ "$(blue_pixels curve_share)" -gt 200 ] || fail "no curve after 20 seconds of games"
xdotool type e
sleep 1
shot curve_difference
xdotool type p
sleep 1
shot curve_ranges
xdotool key Escape
wait_gone "^Tester l'avantage" || { shot stuck; fail "Escape did not end the test"; }
settings=$(wait_title "gler l'avantage Nord-Sud") || { shot stuck; fail "the settings did not reopen after the test"; }
focus "$settings"
shot reopened
xdotool key Escape
wait_gone "gler l'avantage Nord-Sud" || { shot stuck; fail "Escape did not close the settings"; }
sleep 0.5
shot closed
kill "$app" 2>/dev/null
echo "PASS"
