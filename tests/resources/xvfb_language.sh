#!/usr/bin/env bash
# The language switched from the menu in the real program under Xvfb: the
# "Préférences" menu's "Modifier le langage", the language file typed into
# the dialog, OK; the menus and the table then speak English, and the
# settings keep the choice. Screenshots: french, dialog, english.
# Usage: xvfb_language.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 0 0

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
language_file=$(dirname "$program")/data/Langages/Pavonel_Anglais.txt
[ -f "$language_file" ] || fail "no English language file beside the program"


start_quorvin "$program"
xdotool mousemove --window "$window" 400 300 click 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.3
shot french
# The menu "Préférences" opened by a click on its title, then its item
# "Modifier le &langage" by its access key.
xdotool mousemove --window "$window" 381 9 click 1
sleep 0.8
shot menu
xdotool key l
dialog=$(wait_title "Modifier le langage") || { shot stuck; fail "the language dialog did not open"; }
xdotool windowfocus --sync "$dialog" 2>/dev/null
# "Fichier de &langage :" chooses the file; Tab reaches its path field.
xdotool key alt+l
sleep 0.2
xdotool key Tab
xdotool key ctrl+a
xdotool type --delay 10 "$language_file"
sleep 0.8
shot dialog
xdotool key Return
for _ in $(seq 60); do
  [ -z "$(xdotool search --onlyvisible --name "Modifier le langage" 2>/dev/null)" ] && break
  sleep 0.25
done
sleep 1
shot english
python3 - "$user_folder/quorvin1.ini" <<'PY' || fail "the settings do not keep the English file"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le", "replace")
sys.exit(0 if "Pavonel_Anglais.txt" in text else 1)
PY
cmp -s "$out/french.png" "$out/english.png" && fail "nothing changed on the screen"
echo "PASS: the language switched to English from the menu"
