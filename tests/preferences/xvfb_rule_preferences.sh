#!/usr/bin/env bash
# A rule of the deals of an open file changed in the real program under
# Xvfb: the Rule preferences opened with Ctrl+R on the first deal of a file
# of three, "Prise obligatoire en dernier" checked in the deal column and
# carried to every deal with "Appliquer à toutes"; the file then holds the
# rule in each deal, the second deal is studied and played out by the
# computer, the third deal shows none of its melds, and the dialog opened
# again on the second deal shows the rule in force.
# Screenshots are left in the output folder.
# Usage: xvfb_rule_preferences.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 261 299

user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[RYTHME]
Clic terminer enchères=0
Clic ramasser carte=0
Clic après annonce=0
Distribution instantanée=1
Délai enchère=3
Délai carte=3
Délai annonce=3
Délai terminer enchères=3
Délai ramasser cartes=10
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
deals="$out/règles.qvn"
python3 - "$deals" <<'PY'
import sys
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n"
for i in range(1, 4):
    text += "\r\n[DONNE_DE_BELOTE]\r\nTitre=Donne_%d;\r\nVersion=105;\r\nDonneur=%d;\r\n" % (i, i % 4)
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY
# The values of a rule key in the file's deals, one per line.
rule_values() {
  python3 - "$deals" "$1" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
for deal in text.split("[DONNE_DE_BELOTE]")[1:]:
    m = re.search(re.escape(sys.argv[2]) + r"=(-?\d+);", deal)
    print(m.group(1) if m else "none")
PY
}

dialog_named() { xdotool search --onlyvisible --name 'gles de la donne' 2>/dev/null | head -1; }

# Opens the Rule preferences and sets $dialog, $dx, $dy and the size of a
# dialog unit in pixels (the template is 406 x 210 units).
open_rules() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key ctrl+r
  dialog=$(wait_title 'gles de la donne') || { shot no_dialog; fail "Ctrl+R opened no Rule preferences (see no_dialog.png)"; }
  sleep 0.5
  inside_geometry "$dialog"
  dx=$X dy=$Y dw=$WIDTH dh=$HEIGHT
}
# Clicks the point at dialog units x, y.
click_units() {
  xdotool mousemove $((dx + $1 * dw / 406)) $((dy + $2 * dh / 210)) click 1
  sleep 0.4
}
# Whether the check box whose left edge stands at dialog units x, y holds a
# check mark: dark pixels inside its square.
box_checked() {
  xwd -root -silent >"$out/probe.xwd"
  python3 - "$out/probe.xwd" $((dx + $1 * dw / 406)) $((dy + $2 * dh / 210)) <<'PY'
import sys
from table_probe import Screen
cx, cy = int(sys.argv[2]), int(sys.argv[3])
screen = Screen(sys.argv[1])
width, height, px = screen.width, screen.height, screen.px
dark = sum(1 for x in range(cx + 5, cx + 15) for y in range(cy - 4, cy + 5) if sum(px(x, y)) < 150)
print(1 if dark > 8 else 0)
PY
}

first_run_done "$program"
start_quorvin "$program" "$deals"
sleep 1
shot deal_1
before=$(rule_values Prise_en_dernier | sort -u | tr '\n' ' ')

# The tree has the focus: Home, then down to "Enchères", whose only rule
# stands at units 124, 20 (the deal column is shown: a file is open).
open_rules
xdotool key --window "$dialog" Home Down Down Down
sleep 0.4
[ "$(box_checked 124 25)" = 0 ] || fail "the rule is already in force in the first deal"
click_units 160 25
shot rule_changed
[ "$(box_checked 124 25)" = 1 ] || fail "the click did not check the rule (see rule_changed.png)"
# "Appliquer à toutes", then OK.
click_units 355 166
sleep 1
click_units 183 196
wait_gone 'gles de la donne' || fail "the dialog did not close on OK"
after=$(rule_values Prise_en_dernier | tr '\n' ' ')
echo "Prise_en_dernier: before $before, after $after"
[ "$after" = "1 1 1 " ] || fail "the rule did not reach every deal of the file: $after"

# The next deal, studied (F2) and played out by the computer from the
# second toolbar's play button.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Next
sleep 1
shot deal_2
xdotool key F2
sleep 1
xdotool mousemove --window "$window" 300 90 click 1
stable=0
xwd -root -silent >"$out/last.xwd"
for _ in $(seq 90); do
  sleep 1
  xwd -root -silent >"$out/now.xwd"
  if cmp -s "$out/now.xwd" "$out/last.xwd"; then stable=$((stable + 1)); else stable=0; fi
  mv "$out/now.xwd" "$out/last.xwd"
  [ "$stable" -ge 3 ] && break
done
rm -f "$out/last.xwd"
shot deal_2_played
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
cmp -s "$out/deal_2.png" "$out/deal_2_played.png" && fail "the second deal was not played"

# Whether a rectangle of a screenshot (x0 y0 x1 y1) holds white pixels:
# the melds shown beside the hands are white boxes.
has_white() {
  python3 - "$out/$1.png" "$2" "$3" "$4" "$5" <<'PY'
import sys
from table_probe import Screen, WHITE
shot = Screen(sys.argv[1])
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
white = any(shot.px(x, y) == WHITE for y in range(y0, y1) for x in range(x0, x1))
print(1 if white else 0)
PY
}
# The melds of the second deal stood beside West's and East's hands; the
# third deal, shown next, must not keep them.
xdotool key Next
sleep 1.5
shot deal_3
for rect in "5 673 130 745" "686 234 812 305"; do
  if [ "$(has_white deal_2_played $rect)" = 1 ] && [ "$(has_white deal_3 $rect)" = 1 ]; then
    fail "the third deal still shows the melds of the second at $rect (see deal_3.png)"
  fi
done
xdotool key Prior
sleep 1.5

open_rules
title=$(xdotool getwindowname "$dialog")
case "$title" in *"n°2"*) ;; *) fail "the dialog is not on the second deal: $title" ;; esac
shot rule_on_deal_2
[ "$(box_checked 124 25)" = 1 ] || fail "the second deal does not hold the rule (see rule_on_deal_2.png)"
xdotool key Escape
rm -f "$out/probe.xwd"
echo "PASS: the rule reached the three deals; the second deal was played under it"
