#!/usr/bin/env bash
# The side panel's modes in the real program under Xvfb, driven by real keys
# and clicks: a coinchée deal of the example files studied move by move (the
# computer plays every seat and waits at each move), the explanation panel
# showing the reasons of a bid and then of a card, the vision panel ("V")
# with real clicks on its toggles "Tous", "70" and "Est" that it keeps into
# the play, and the score panel ("M"). Screenshots stay in the
# output folder.
# Usage: xvfb_side_panels.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or python3 is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 260 299
probe_py=$here/helpers/side_panel_probe.py
deal="$(dirname "$program")/data/Exemples/_Standard/Tests/Donnes pour tester l'affichage.qvn"
[ -f "$deal" ] || fail "no example deal file at $deal"

# Studied deals open with the explanation panel.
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

# The side panel's own probe, on the helper's screen dump.
probe() {
  screen_dump "$out/probe.xwd" || return 1
  python3 "$probe_py" "$out/probe.xwd" "$@"
}

key() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key "$1"
  sleep 0.6
}

ink() { local facts; facts=$(probe explanation); [ "${facts%% *}" = frame=1 ] && echo "${facts#*ink=}" || echo 0; }

# ---- The first bid of the deal, explained ----
first_run_done "$program"
start_quorvin "$program" "$deal"
sleep 1
shot explanation_auction
[ "$(probe biddingbox)" = 1 ] || fail "the deal does not open in its auction (see explanation_auction.png)"
[ "$(ink)" -gt 40 ] || fail "no reasons for the first bid (see explanation_auction.png)"
echo "explanation_auction: $(probe explanation)" >"$out/facts.txt"

# ---- The vision panel of the player to move, and its toggles ----
key v
shot vision_own
geometry=$(probe geometry)
[ "$geometry" != none ] || fail "no vision panel with its toggles (see vision_own.png)"
states=$(probe toggles $geometry)
[ "${states:0:1}${states:2:1}${states:5:1}" = 111 ] || fail "toggles read $states at first (see vision_own.png)"
click_toggle() {
  local x y
  read -r x y <<<"$(probe click $geometry "$1")"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.5
}
# North, to bid, sees his own hand: every card of it in bold.
click_toggle 7
shot vision_own_north
states=$(probe toggles $geometry)
[ "$states" = 101000010 ] || fail "after the click on Nord the toggles read $states (see vision_own_north.png)"
for toggle in 1 4 6; do click_toggle $toggle; done
shot vision_common_70_east
states=$(probe toggles $geometry)
[ "$states" = 010010100 ] || fail "after the clicks on Tous, 70 and Est the toggles read $states (see vision_common_70_east.png)"
echo "vision toggles after the clicks: $states" >>"$out/facts.txt"

# ---- Through the auction into the play, the moves validated with Enter ----
key e
moves=0
while [ "$(probe biddingbox)" = 1 ]; do
  moves=$((moves + 1))
  [ "$moves" -le 40 ] || fail "the auction did not end (see explanation_moves.png)"
  key Return
  shot explanation_moves
done
# The end of the auction waits for its validation, with nothing to explain;
# then the first lead waits for its own, with its reasons shown.
moves=0
while [ "$(ink)" -le 40 ]; do
  moves=$((moves + 1))
  [ "$moves" -le 2 ] || { shot explanation_play; fail "no reasons for the first card (see explanation_play.png)"; }
  key Return
done
shot explanation_play
echo "explanation_play: $(probe explanation)" >>"$out/facts.txt"

# ---- The vision panel again in the play: the toggles chosen are kept ----
key v
shot vision_play
states=$(probe toggles $geometry)
[ "$states" = 010010100 ] || fail "in the play the toggles read $states (see vision_play.png)"

# ---- Back to the score panel ----
key m
shot score_panel
[ "$(probe explanation)" = "frame=0 ink=0" ] || fail "the score panel did not come back (see score_panel.png)"
[ "$(probe geometry)" = none ] || fail "the vision toggles stayed (see score_panel.png)"
rm -f "$out/probe.xwd"
echo PASS
