#!/usr/bin/env bash
# The deal-file dialogs in the real program under Xvfb: Ctrl+O shows the open
# dialog, a new file's name is typed and its creation confirmed, the program
# studies it; then Ctrl+S shows the save dialog and the deal is saved into
# another file, which holds it afterwards.
# Screenshots: open_dialog, created, save_dialog, saved.
# Usage: xvfb_file_dialogs.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 260 299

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

contains_deal() {
  python3 - "$1" <<'PY'
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le", "replace")
sys.exit(0 if "[DONNE_DE_BELOTE]" in text else 1)
PY
}

start_quorvin "$program"
xdotool mousemove --window "$window" 400 300 click 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.3

# ---- Open a new file through the open dialog ----
xdotool key ctrl+o
dialog=$(wait_other "Ouvrir un fichier") || fail "Ctrl+O showed no dialog"
sleep 0.4
shot open_dialog
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool type --delay 20 "$out/home/Etudes/Etude"
sleep 0.3
xdotool key Return
box=$(wait_other "Quorvin") || fail "no question for the missing file"
sleep 0.3
shot create_question
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
wait_other_gone "Ouvrir un fichier" || { shot stuck; fail "the dialogs did not close"; }
wait_for test -f "$out/home/Etudes/Etude.qvn" || { shot stuck; fail "Etude.qvn was not created"; }
sleep 0.5
shot created

# ---- Save the deal shown into another file through the save dialog ----
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key ctrl+s
dialog=$(wait_other "Enregistrer la donne") || fail "Ctrl+S showed no dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool type --delay 20 "$out/home/Etudes/Autre"
sleep 0.8
shot save_dialog
xdotool key Return
wait_other_gone "Enregistrer la donne" || { shot stuck; fail "the save dialog did not close"; }
wait_for contains_deal "$out/home/Etudes/Autre.qvn" || { shot stuck; fail "Autre.qvn holds no deal"; }
shot saved
echo "PASS: a file created through the open dialog, a deal saved through the save dialog"
