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
# The pixels of the curve's blue on the screen now.
blue_pixels() { probe colour 0 0 201 39 39 255; }
curve_drawn() { [ "$(blue_pixels)" -gt 200 ]; }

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
# The games run behind the dialog: the curve shows once enough have ended.
for _ in $(seq 120); do curve_drawn && break; sleep 1; done
focus "$test_dialog"
shot curve_share
curve_drawn || fail "no curve after two minutes of games (see curve_share.png)"
xdotool type e
sleep 1
shot curve_difference
xdotool type p
sleep 1
shot curve_ranges
focus "$test_dialog"
xdotool key Escape
# Under load an Escape was seen lost while the games ran (1 run in 7): it is
# pressed again, and said, while the test stays open.
for attempt in 2 3 4; do
  wait_gone "^Tester l'avantage" && break
  xdotool search --onlyvisible --name "^Tester l'avantage" >/dev/null 2>&1 || break
  echo "NOTE: the test was still open 40 s after Escape; Escape again (attempt $attempt)"
  shot "escape_lost_$attempt"
  focus "$test_dialog"
  xdotool key Escape
done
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
