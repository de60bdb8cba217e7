#!/usr/bin/env bash
# A deal file handed over by a second copy of the real program, under Xvfb,
# while the first copy shows the Belote level dialog (Ctrl+B): the first copy
# closes that dialog and shows the file.
# Usage: xvfb_deal_file_handed.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
. "$here/xvfb_table_probes.sh"
require_desktop_tools
xvfb_session "$2"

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
deals="$out/etude.qvn"
write_deal_file "$deals" Etude 0 1

first_run_done "$program"
start_quorvin "$program"
open_level_dialog
# The second copy hands the file over and ends.
hand_over "$deals"
title=""
for _ in $(seq 40); do
  title=$(xdotool getwindowname "$window" 2>/dev/null)
  [[ "$title" == *etude* ]] && [ -z "$(other_windows)" ] && break
  sleep 0.25
done
shot handed
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
[ -z "$(other_windows)" ] || fail "a dialog is still open over the handed-over file (see handed.png)"
[[ "$title" == *etude* ]] || fail "the handed-over file is not shown: the title reads '$title' (see handed.png)"
echo "PASS: the level dialog was closed and the handed-over file shown ($title)"
