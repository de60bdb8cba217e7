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
import struct, sys
data = open(sys.argv[1], "rb").read()
wx, ww, wy, wh = (int(v) for v in sys.argv[2:6])
h = struct.unpack(">25I", data[:100])
size, width, height, order, bpp, bpl, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
# While a window of another visual shows (a tooltip), xwd packs 24-bit
# pixels in 3 bytes and pads the rows to the width of 32-bit ones.
step = bpp // 8 if bpp in (24, 32) else bpl // width
base = size + ncolors * 12
def px(x, y):
    p = data[base + y * bpl + x * step: base + y * bpl + x * step + step]
    return (p[2], p[1], p[0]) if order == 0 else tuple(p[-3:])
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

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }

start_quorvin "$program"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
shot before
before=$(panel_side)

xdotool key ctrl+g
dialog=""
for _ in $(seq 50); do dialog=$(window_named 'rences g'); [ -n "$dialog" ] && break; sleep 0.1; done
[ -n "$dialog" ] || { shot no_dialog; fail "Ctrl+G opened no General preferences (see no_dialog.png)"; }
sleep 0.5
shot dialog
# The tree has the focus on "Affichage": down to "Disposition", then into the
# page, check its first box and apply.
xdotool key --window "$dialog" Down Down Down Down
sleep 0.3
xdotool key --window "$dialog" Tab space
sleep 0.3
xdotool key --window "$dialog" alt+a
sleep 1
shot applied
applied=$(panel_side)
xdotool key --window "$dialog" Return
for _ in $(seq 30); do [ -z "$(window_named 'rences g')" ] && break; sleep 0.1; done
[ -z "$(window_named 'rences g')" ] || fail "the dialog did not close on Return"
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
