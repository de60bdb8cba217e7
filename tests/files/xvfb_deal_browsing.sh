#!/usr/bin/env bash
# A deal file named on the command line opens in the real program under
# Xvfb; its deals are browsed with the deal-number box of the second toolbar
# (a number typed, then Page Up from the table), and closing the file keeps
# the deal shown in its header. Screenshots of each deal are left in the
# output folder.
# Usage: xvfb_deal_browsing.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 201 259

# No tip of the day, no sounds.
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
# Three deals, each with its own dealer and title; a name with a blank.
deals="$out/trois donnes.qvn"
python3 - "$deals" <<'PY'
import sys
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n"
for i in range(1, 4):
    text += "\r\n[DONNE_DE_BELOTE]\r\nTitre=Donne_d'essai_%d;\r\nVersion=105;\r\nDonneur=%d;\r\n" % (i, i % 4)
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY
header_value() {
  python3 - "$deals" "$1" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
header = text.split("[DONNE_DE_BELOTE]")[0]
m = re.search(re.escape(sys.argv[2]) + r"=(-?\d+);", header)
print(m.group(1) if m else "")
PY
}

first_run_done "$program"
start_quorvin "$program" "$deals"
sleep 1
shot deal_1
title=$(xdotool getwindowname "$window")
case "$title" in *"trois donnes.qvn"*) ;; *) fail "the window title names no file: $title" ;; esac

# The deal-number box stands after the first two buttons of the second
# toolbar: find it as the white field of that row.
read -r box_x box_y <<<"$(python3 - <<'PY'
import os, struct, subprocess
from table_probe import Screen
screen = Screen(subprocess.run(["xwd", "-root", "-silent"], capture_output=True).stdout)
width, height, px = screen.width, screen.height, screen.px
# The box: a white field some two buttons wide (the lines between the
# toolbars run across the whole window).
for y in range(40, 160):
    x = 0
    while x < 600:
        if px(x, y) != (255, 255, 255):
            x += 1
            continue
        start = x
        while x < 600 and px(x, y) == (255, 255, 255): x += 1
        if 50 <= x - start <= 150:
            print((start + x) // 2, y)
            raise SystemExit
print(-1, -1)
PY
)"
[ "$box_x" -ge 0 ] || fail "no deal-number box in the second toolbar (see deal_1.png)"
echo "deal-number box at $box_x,$box_y"

xdotool mousemove --window "$window" "$box_x" "$box_y" click 1
sleep 0.3
xdotool key BackSpace BackSpace BackSpace 3 Return
sleep 1.5
shot deal_3
cmp -s "$out/deal_1.png" "$out/deal_3.png" && fail "typing 3 in the box showed no other deal"

# Page Up, the box having given the keys back to the table: the deal before.
xdotool key Prior
sleep 1.5
shot deal_2
cmp -s "$out/deal_3.png" "$out/deal_2.png" && fail "Page Up showed no other deal"

# Closing the file (Ctrl+F) writes the deal shown into its header.
xdotool key ctrl+f
sleep 1
shot closed
current=$(header_value Donne_courante)
[ "$current" = 2 ] || fail "the header keeps deal '$current', not 2"
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
echo "PASS: opened from the command line, deals 1, 3 and 2 shown, deal 2 kept in the header"
