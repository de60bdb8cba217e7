#!/usr/bin/env bash
# A prepared game handed over by a second copy of the real program, under
# Xvfb, while the first copy shows the Belote level dialog (Ctrl+B): the
# first copy closes that dialog and offers the game alone.
# Usage: xvfb_prepared_game_handed.sh <quorvin> <output folder>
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
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
game="$out/partie.qvn"
write_deal_file "$game" Partie 1 1 2

first_run_done "$program"
start_quorvin "$program"
open_level_dialog
sleep 0.5
shot level
# The second copy hands the file over and ends.
hand_over "$game"
# The first copy offers the game: a window other than the level dialog.
dialogs=""
for _ in $(seq 40); do
  sleep 0.25
  dialogs=$(other_windows)
  echo "$dialogs" | grep -vqx "$level" && break
done
sleep 1
dialogs=$(other_windows)
shot handed
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
echo "$dialogs" | grep -qx "$level" && fail "the level dialog is still open over the prepared game (see handed.png)"
[ -n "$dialogs" ] || fail "the handed-over prepared game was not offered (see handed.png)"
# Played: both dialogs are gone and the game's first deal is dealt.
offer=$(echo "$dialogs" | head -1)
eval "$(xdotool getwindowgeometry --shell "$offer")"
xdotool mousemove $((X + 110)) $((Y + 100)) click 1
for _ in $(seq 40); do
  sleep 0.25
  [ -z "$(other_windows)" ] && break
done
sleep 1.5
shot played
[ -z "$(other_windows)" ] || fail "a dialog is left open after the game started (see played.png)"
dealt=$(south_hand_shown)
[ "$dealt" = 1 ] || fail "the prepared game dealt no hand to South (see played.png)"
echo "PASS: the level dialog was closed, the handed-over prepared game offered alone and started"
