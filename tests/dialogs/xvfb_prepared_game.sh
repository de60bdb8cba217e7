#!/usr/bin/env bash
# The prepared-game choice in the real program under Xvfb: a file marked as a
# prepared game is opened with Ctrl+O and the choice shows before anything
# opens; Escape cancels it and the program stays as it was.
# Screenshots: prepared_game, cancelled.
# Usage: xvfb_prepared_game.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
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
mkdir -p "$out/home/Etudes"
python3 - "$out/home/Etudes/Trois.qvn" <<'PY'
import sys
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nPartie_préparée=1;\r\n"
text += "[DONNE_DE_BELOTE]\r\nVersion=105;\r\n" * 3
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY


start_quorvin "$program"
xdotool mousemove --window "$window" 400 300 click 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.3
xdotool key ctrl+o
dialog=$(wait_other "Ouvrir un fichier") || fail "Ctrl+O showed no dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool type --delay 20 "$out/home/Etudes/Trois.qvn"
sleep 0.3
xdotool key Return
wait_other_gone "Ouvrir un fichier" || { shot stuck; fail "the open dialog did not close"; }
choice=$(wait_other ".") || { shot stuck; fail "the prepared game was not offered"; }
sleep 0.4
shot prepared_game
xdotool windowfocus --sync "$choice" 2>/dev/null
xdotool key Escape
wait_other_gone "." || { shot stuck; fail "Escape did not close the choice"; }
sleep 0.3
shot cancelled
echo "PASS: the prepared game offered when its file opens, and cancelled"
