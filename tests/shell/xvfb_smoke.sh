#!/usr/bin/env bash
# Starts the real program under Xvfb: a first run shows the tip of the day,
# which is closed; the window with the menu bar shows, a
# click opens a menu, an accelerator (Shift+F10, belote de tournoi) changes the check mark
# seen in that menu, a second instance hands its deal file to the first and
# exits, and the program closes saving its settings.
# Usage: xvfb_smoke.sh <quorvin> <output folder>
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/helpers/xvfb_session.sh"
xvfb_session "$2" 90 140
start_quorvin "$program"
# A first run opens the tip of the day over the table: it is closed first.
tip=$(wait_title "Astuce du jour") || fail "a first run shows no tip of the day"
shot tip_of_the_day
xdotool windowfocus --sync "$tip" 2>/dev/null
xdotool key Return
wait_gone "Astuce du jour" || fail "Return did not close the tip of the day"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
shot window


# The menu "Préférences" of the bar, opened by a click, before and after Shift+F10 (the sounds of Ctrl+F11 are off without a sound device).
open_display_menu() {
  xdotool mousemove --window "$window" "${MENU_X:-370}" 9 click 1
  sleep 0.3
  shot_until_changed "$1" "$2"
  xdotool key Escape
  sleep 0.3
}
open_display_menu menu_before window
xdotool mousemove --window "$window" 400 300 click 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
xdotool key shift+F10
sleep 0.5
open_display_menu menu_after window
cmp -s "$out/menu_before.png" "$out/window.png" && fail "the click opened no menu"
cmp -s "$out/menu_before.png" "$out/menu_after.png" && fail "Shift+F10 changed nothing in the menu"

# A second instance with a deal file hands it to the first and ends.
printf 'x' >"$out/donne.qvn"
( cd "$out" && timeout 20 "$program" donne.qvn >"$out/second.log" 2>&1 )
status=$?
[ "$status" -eq 0 ] || fail "the second instance ended with $status"
kill -0 "$app" 2>/dev/null || fail "the first instance ended"
[ -z "$(ls "$out"/home/.config/*/partage.dat 2>/dev/null)" ] || fail "the hand-over file was left behind"
# The handed-over file is no deal file: the first instance says so in its own box.
sleep 0.7
shot handover_refused
xdotool key Return
sleep 0.3

# "Quitter", the last item of "Fichier", closes the window; the program ends
# and saves its settings.
xdotool mousemove --window "$window" 18 9 click 1
sleep 0.7
shot file_menu
xdotool mousemove --window "$window" 40 283 click 1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "quorvin did not close"
wait "$app"; code=$?
app=""
[ "$code" -eq 0 ] || fail "quorvin ended with $code"
find "$out/home" -name '*.ini' -o -name '*.txt' | grep -q . || fail "no settings saved"
echo "PASS"
