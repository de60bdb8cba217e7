#!/usr/bin/env bash
# The vision panel at a trick's end in the real program under Xvfb, driven by
# real keys: a coinchée deal of the example files studied move by move, played
# to the end of its first trick twice, once with the vision panel ("V") shown
# all along and once with the score panel ("M") until the trick is on the
# table and the vision panel asked for only then. Both show the same panel,
# pixel for pixel, for the player to move and, after real clicks on its
# toggles, for what everyone knows of West at 70 %. Screenshots stay in the
# output folder.
# Usage: xvfb_vision_at_trick_end.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or python3 is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 260 299
probe_py=$here/helpers/side_panel_probe.py
diff_py=$here/helpers/side_panel_diff.py
deal="$(dirname "$program")/data/Exemples/_Standard/Tests/Donnes pour tester l'affichage.qvn"
[ -f "$deal" ] || fail "no example deal file at $deal"

settings() {
  user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[MODE ETUDE]
Type de vision=2
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
}

probe() {
  local _
  for _ in 1 2 3; do xwd -root -silent >"$out/probe.xwd" 2>/dev/null && break; sleep 0.2; done
  python3 "$probe_py" "$out/probe.xwd" "$@"
}

key() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key "$1"
  sleep 0.6
}

ink() { local facts; facts=$(probe explanation); [ "${facts%% *}" = frame=1 ] && echo "${facts#*ink=}" || echo 0; }

# play_first_trick <name> <panel before the trick's end: v or m>: the deal
# through its auction and first trick, each move validated with Enter; the
# vision panel shown at the trick's end is left in <name>.xwd.
play_first_trick() {
  # Each run starts from the settings as the first run left them.
  cp "$out/settings.ini" "$user_folder/quorvin1.ini"
  start_quorvin "$program" "$deal"
  local moves=0
  for moves in $(seq 20); do [ "$(probe biddingbox)" = 1 ] && break; sleep 0.5; done
  [ "$(probe biddingbox)" = 1 ] || { shot "$1_start"; fail "the deal does not open in its auction (see $1_start.png)"; }
  moves=0
  while [ "$(probe biddingbox)" = 1 ]; do
    moves=$((moves + 1))
    [ "$moves" -le 40 ] || { shot "$1_auction"; fail "the auction did not end (see $1_auction.png)"; }
    key Return
  done
  moves=0
  while [ "$(ink)" -le 40 ]; do
    moves=$((moves + 1))
    [ "$moves" -le 2 ] || { shot "$1_lead"; fail "no first lead waiting (see $1_lead.png)"; }
    key Return
  done
  key "$2"
  local card
  for card in 1 2 3 4; do key Return; done
  sleep 0.5
  [ "$2" = v ] || key v
  sleep 0.5
  xwd -root -silent >"$out/$1_own.xwd"
  python3 "$shell_tests_folder/xwd_to_png.py" "$out/$1_own.xwd" "$out/$1_own.png"
  local geometry x y toggle
  geometry=$(probe geometry)
  [ "$geometry" != none ] || fail "no vision panel at the trick's end (see $1_own.png)"
  # What everyone knows at 70 %, of West: his discard on the trick shows.
  for toggle in 1 4 8; do
    read -r x y <<<"$(probe click $geometry "$toggle")"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.5
  done
  xdotool mousemove --window "$window" 5 500
  sleep 0.5
  xwd -root -silent >"$out/$1.xwd"
  python3 "$shell_tests_folder/xwd_to_png.py" "$out/$1.xwd" "$out/$1.png"
  [ "$(probe toggles $geometry)" = 010010001 ] || fail "the toggles did not take the clicks (see $1.png)"
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
}

settings
first_run_done "$program"
cp "$user_folder/quorvin1.ini" "$out/settings.ini"
play_first_trick shown_all_along v
play_first_trick shown_at_the_end m
for panel in _own ""; do
  differing=$(python3 "$diff_py" "$out/shown_all_along$panel.xwd" "$out/shown_at_the_end$panel.xwd")
  echo "side panel pixels that differ${panel:+ in the own view}: $differing" >>"$out/facts.txt"
  [ "$differing" = 0 ] ||
    fail "$differing pixels of the vision panel differ (see shown_all_along$panel.png and shown_at_the_end$panel.png)"
done
rm -f "$out"/*.xwd
echo PASS
