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
python3 - "$deals" <<'PY'
import sys
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nDonne_courante=1;\r\n"
text += ("\r\n[DONNE_DE_BELOTE]\r\nTitre=Etude;\r\nVersion=105;\r\nQuorvin=661;\r\nSens_du_jeu=1;\r\n"
         "Donne_simplifiée=1;\r\nDonneur=1;\r\nPaquet=fJQGXPVEDFUOeHKCTcIWYRASBdbaLZNM;\r\nType_de_belote=0;\r\n")
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY

first_run_done "$program"
start_quorvin "$program"
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
xdotool key ctrl+b
level=""
for _ in $(seq 40); do
  level=$(other_windows | head -1)
  [ -n "$level" ] && break
  sleep 0.25
done
[ -n "$level" ] || { shot no_level; fail "Ctrl+B showed no level dialog (see no_level.png)"; }
# The second copy hands the file over and ends.
"$program" "$deals" >"$out/second.log" 2>&1 &
second=$!
for _ in $(seq 60); do kill -0 "$second" 2>/dev/null || break; sleep 0.25; done
kill -0 "$second" 2>/dev/null && { kill "$second"; fail "the second copy did not hand the file over"; }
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
