#!/usr/bin/env bash
# The General preferences in the real program under Xvfb: opened from the
# menu's shortcut (Ctrl+G), the layout page chosen in the tree, "Afficher la
# marque du côté gauche" checked and applied, then OK. The score panel moves
# to the left of the table at once, and the settings file keeps the choice.
# Screenshots: before, dialog, applied, after.
# Usage: xvfb_preferences.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 200 259

user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
Bordure à gauche=0
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
settings=$user_folder/quorvin1.ini

# Which side of the main window holds the score panel: the panel is light,
# the table dark; the brighter quarter of the window's middle row has it.
panel_side() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -root -silent >"$out/probe.xwd" || return 1
  python3 - "$out/probe.xwd" "$X" "$WIDTH" "$Y" "$HEIGHT" <<'PY'
import sys
from table_probe import Screen
wx, ww, wy, wh = (int(v) for v in sys.argv[2:6])
screen = Screen(sys.argv[1])
width, height, px = screen.width, screen.height, screen.px
def brightness(x0, x1):
    total = 0
    for y in range(wy + wh // 3, wy + wh // 2, 4):
        total += sum(sum(px(x, y)) for x in range(x0, x1, 3))
    return total
quarter = ww // 4
left, right = brightness(wx + 4, wx + quarter), brightness(wx + ww - quarter, wx + ww - 4)
print("left" if left > right else "right")
PY
}

panel_on_left() { [ "$(panel_side)" = left ]; }
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }

start_quorvin "$program"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
shot before
before=$(panel_side)

xdotool key ctrl+g
dialog=$(wait_title 'rences g') || { shot no_dialog; fail "Ctrl+G opened no General preferences (see no_dialog.png)"; }
sleep 0.5
shot dialog
# The tree has the focus on "Affichage": down to "Disposition", then into the
# page, check its first box and apply.
xdotool key --window "$dialog" Down Down Down Down
sleep 0.3
xdotool key --window "$dialog" Tab space
sleep 0.3
xdotool key --window "$dialog" alt+a
# Apply moves the panel at once; a loaded machine may take a while to repaint.
wait_for panel_on_left
shot applied
applied=$(panel_side)
xdotool key --window "$dialog" Return
wait_gone 'rences g' || fail "the dialog did not close on Return"
sleep 0.5
shot after

echo "score panel: before $before, applied $applied"
[ "$before" = right ] || fail "the score panel starts on the $before"
[ "$applied" = left ] || fail "after Apply the score panel is on the $applied (see applied.png)"
python3 - "$settings" <<'PY' || fail "the settings file does not keep the score panel on the left"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
sys.exit(0 if "Bordure à gauche=1" in text else 1)
PY
echo PASS
