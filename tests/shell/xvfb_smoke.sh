#!/usr/bin/env bash
# Starts the real program under Xvfb: its window with the menu bar shows, a
# click opens a menu, an accelerator (Ctrl+F11, sounds) changes the check mark
# seen in that menu, a second instance hands its deal file to the first and
# exits, and the program closes saving its settings.
# Usage: xvfb_smoke.sh <quorvin> <output folder>
set -u
program=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out/home" "$out/run"
chmod 700 "$out/run"

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

export DISPLAY=$display HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_RUNTIME_DIR=$out/run
unset QUORVIN_BACKEND
# In the sanitizer build: the system libraries under the desktop backend keep some memory.
export LSAN_OPTIONS="suppressions=$here/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

shot() {
  xwd -root -silent >"$out/$1.xwd" && python3 "$here/xwd_to_png.py" "$out/$1.xwd" "$out/$1.png" && rm -f "$out/$1.xwd"
}
fail() { echo "FAIL: $*"; exit 1; }

"$program" >"$out/quorvin.log" 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Quorvin' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || fail "quorvin ended at start-up: $(cat "$out/quorvin.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled Quorvin"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
shot window

# The menu "Préférences" of the bar, opened by a click, before and after Ctrl+F11.
open_display_menu() {
  xdotool mousemove --window "$window" "${MENU_X:-370}" 9 click 1
  sleep 0.7
  shot "$1"
  xdotool key Escape
  sleep 0.3
}
open_display_menu menu_before
xdotool mousemove --window "$window" 400 300 click 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
xdotool key ctrl+F11
sleep 0.5
open_display_menu menu_after
cmp -s "$out/menu_before.png" "$out/window.png" && fail "the click opened no menu"
cmp -s "$out/menu_before.png" "$out/menu_after.png" && fail "Ctrl+F11 changed nothing in the menu"

# A second instance with a deal file hands it to the first and ends.
printf 'x' >"$out/donne.qvn"
( cd "$out" && timeout 20 "$program" donne.qvn >"$out/second.log" 2>&1 )
status=$?
[ "$status" -eq 0 ] || fail "the second instance ended with $status"
kill -0 "$app" 2>/dev/null || fail "the first instance ended"
[ -z "$(ls "$out"/home/.config/*/partage.dat 2>/dev/null)" ] || fail "the hand-over file was left behind"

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
