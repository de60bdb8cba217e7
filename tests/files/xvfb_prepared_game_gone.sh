#!/usr/bin/env bash
# A prepared game named on the command line is offered in the real program
# under Xvfb; while its dialog is open the file is damaged. Choosing to play
# it then says "Ouverture impossible." and starts nothing: no hand is dealt.
# Usage: xvfb_prepared_game_gone.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
. "$here/xvfb_table_probes.sh"
require_desktop_tools
xvfb_session "$2" 201 259

user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[RYTHME]
Distribution instantanée=1
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
game="$out/partie.qvn"
write_deal_file "$game" Partie 1 1 2

first_run_done "$program"
start_quorvin "$program" "$game"
offer=""
for _ in $(seq 40); do
  offer=$(other_windows | head -1)
  [ -n "$offer" ] && break
  sleep 0.25
done
[ -n "$offer" ] || { shot no_offer; fail "the prepared game was not offered (see no_offer.png)"; }
sleep 0.5
shot offer
# The file goes bad while the user reads the dialog.
python3 -c 'import sys; open(sys.argv[1], "wb").write("[ENTETE]\r\nFormat=autre;\r\n".encode("utf-16-le"))' "$game"
# "Jouer la partie préparée": the large button at the dialog's top left.
eval "$(xdotool getwindowgeometry --shell "$offer")"
xdotool mousemove $((X + 110)) $((Y + 100)) click 1
boxes=""
for _ in $(seq 40); do
  sleep 0.25
  boxes=$(other_windows | grep -vx "$offer" | head -1)
  [ -n "$boxes" ] && break
done
[ -n "$boxes" ] || { shot no_message; fail "playing the damaged file said nothing (see no_message.png)"; }
sleep 0.5
shot message
# Every box the program shows now is answered; then nothing has been dealt.
for _ in $(seq 5); do
  id=$(other_windows | head -1)
  [ -n "$id" ] || break
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool key --window "$id" Return 2>/dev/null || xdotool key Return
  sleep 1
done
sleep 2
shot after
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
[ "$(south_hand_shown)" = 0 ] || fail "a game was dealt from the damaged file (see after.png)"
echo "PASS: the damaged prepared game was refused with a message and nothing was dealt"
