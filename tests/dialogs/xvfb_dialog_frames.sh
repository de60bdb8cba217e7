#!/usr/bin/env bash
# A dialog opened over another one, in the real program under Xvfb, with no
# window manager and then with one. General preferences (Ctrl+G), the
# "Graphismes" page, its first "Modifier..." button: the card faces dialog
# opens over the preferences. Without a window manager the program frames it
# itself: a raised border along its edges and a caption bar holding its
# title, so that the preferences' controls around it do not seem part of it;
# its caption drags it; a click on its close box closes it as Cancel does.
# With a window manager the program draws no frame of its own (the manager
# frames it), and the dialog's inside keeps its size.
# Screenshots: nested_bare, dragged_bare, closed_bare, nested_wm.
# Usage: xvfb_dialog_frames.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or evilwm is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools evilwm
xvfb_session "$2" 340 379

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

faces='Modifier les figures'

# Opens the General preferences, its "Graphismes" page, and the card faces
# dialog from the page's first "Modifier..." button; sets $prefs and $faces_window.
open_nested() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
  xdotool key ctrl+g
  prefs=$(wait_title 'rences g') || { shot no_prefs; fail "Ctrl+G opened no General preferences"; }
  sleep 0.5
  xdotool windowfocus --sync "$prefs" 2>/dev/null
  xdotool key Home
  for _ in $(seq 14); do xdotool key Down; done
  sleep 0.5
  # The page's first "&Modifier...", under the card faces' picture.
  xdotool key alt+m
  faces_window=$(wait_other "$faces") || { shot no_faces; fail "\"Modifier...\" opened no card faces dialog"; }
  sleep 0.8
}

# The facts of a window's outline on the screen: "<verdict> <details>".
outline() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  screen_dump "$out/probe.xwd" || return 1
  python3 - "$out/probe.xwd" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY'
import sys
from table_probe import Screen
s = Screen(sys.argv[1])
x, y, w, h = (int(v) for v in sys.argv[2:6])
def share(points, test):
    points = list(points)
    return sum(1 for p in points if test(s.px(*p))) / max(1, len(points))
dark = lambda c: max(c) < 90
light = lambda c: min(c) > 215
blue = lambda c: c[2] > c[0] + 60
white = lambda c: min(c) > 235
xs = range(x + 12, x + w - 12)
ys = range(y + 30, y + h - 12)
top = share(((i, y) for i in xs), light)
left = share(((x, j) for j in ys), light)
bottom = share(((i, y + h - 1) for i in xs), dark)
right = share(((x + w - 1, j) for j in ys), dark)
# The caption bar: the blue rows at the top, the title's white letters in them.
bar = [j for j in range(y, y + 30) if share(((i, j) for i in xs), blue) > 0.7]
letters = sum(1 for j in bar for i in range(x + 4, x + w // 2) if white(s.px(i, j)))
framed = min(top, left, bottom, right) > 0.9 and len(bar) >= 12 and letters >= 30
print("framed" if framed else "bare",
      "top %.2f left %.2f bottom %.2f right %.2f caption rows %d letters %d size %dx%d" %
      (top, left, bottom, right, len(bar), letters, w, h))
PY
}

start_quorvin "$program"

# ---- No window manager: the program frames the nested dialog ----
open_nested
shot nested_bare
bare=$(outline "$faces_window") || fail "no screen dump"
echo "without a window manager: $bare"
bare_size=${bare##*size }
case $bare in framed*) ;; *) fail "without a window manager the nested dialog has no border and caption of its own (see nested_bare.png)";; esac
# The caption dragged by 40 x 30 pixels moves the dialog as much.
eval "$(xdotool getwindowgeometry --shell "$faces_window")"
from_x=$X; from_y=$Y
xdotool mousemove --window "$faces_window" 80 12 mousedown 1
for dy in 8 7 8 7; do xdotool mousemove_relative -- 10 "$dy"; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$faces_window")"
shot dragged_bare
[ $((X - from_x)) -eq 40 ] && [ $((Y - from_y)) -eq 30 ] ||
  fail "dragging the caption by 40 x 30 moved the dialog from $from_x,$from_y to $X,$Y (see dragged_bare.png)"
# The caption's close box: at the right of the caption bar.
close_x=$((WIDTH - 14)); close_y=13
xdotool mousemove --window "$faces_window" "$close_x" "$close_y" click 1
wait_other_gone "$faces" || { shot closed_bare; fail "a click on the caption's close box left the nested dialog open (see closed_bare.png)"; }
shot closed_bare
xdotool windowfocus --sync "$prefs" 2>/dev/null
xdotool key Escape
wait_gone 'rences g' || { shot stuck; fail "the General preferences did not close on Escape"; }

# ---- A window manager: its frame alone ----
start_wm
sleep 0.5
open_nested
shot nested_wm
managed=$(outline "$faces_window") || fail "no screen dump"
echo "with a window manager: $managed"
managed_size=${managed##*size }

case $managed in bare*) ;; *) fail "with a window manager the program drew a frame of its own inside the manager's (see nested_wm.png)";; esac
# The frame grows the window outward: the dialog's inside keeps its size.
bw=${bare_size%x*}; bh=${bare_size#*x}; mw=${managed_size%x*}; mh=${managed_size#*x}
[ $((bw - mw)) -gt 0 ] && [ $((bw - mw)) -le 12 ] && [ $((bh - mh - (bw - mw))) -ge 15 ] ||
  fail "the frame did not grow the dialog outward ($bare_size framed, $managed_size inside)"
echo "PASS: the nested dialog framed by the program without a window manager, by the manager alone with one"
