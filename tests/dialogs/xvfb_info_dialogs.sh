#!/usr/bin/env bash
# The information dialogs opened from their menu items in the real program
# under Xvfb: the scores and the statistics from "Jouer", the About box from
# "Aide" and its acknowledgments from its button, each closed with Escape;
# then the Belote level from "Fichier", answered "Fort" from the keyboard,
# which opens the rule preferences and is kept in the user's settings.
# Screenshots: scores_menu, scores, statistics_menu, statistics, about_menu,
# about, acknowledgments, closed, level_menu, level, level_rules.
# Usage: xvfb_info_dialogs.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 380 419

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

# open_from_menu <menu x> <access key> <title> <shot>: the menu opened by a
# click on its title, the item chosen by its access key, the dialog awaited.
open_from_menu() {
  xdotool mousemove --window "$window" "$1" 9 click 1
  sleep 0.8
  shot "$4_menu"
  xdotool key "$2"
  dialog=$(wait_title "$3") || { shot stuck; fail "\"$3\" did not open from its menu item"; }
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 0.5
  shot "$4"
}
close_dialog() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$id" ] && xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool key Escape
  wait_gone "$1" || { shot stuck; fail "Escape did not close \"$1\""; }
  sleep 0.3
}

start_quorvin "$program"
xdotool mousemove --window "$window" 400 300 click 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.3

# "Jouer" > "&Scores de la partie" (titles are matched on their ASCII part).
open_from_menu 180 s "^Scores des derni" scores
close_dialog "^Scores des derni"

# "Jouer" > "Statistiq&ues".
open_from_menu 180 u "^Statistiques" statistics
close_dialog "^Statistiques"

# "Aide" > "&A propos de", then "Remerciements" (before OK in the tab order).
open_from_menu 438 a "^A propos de Quorvin" about
xdotool key shift+Tab space
wait_title "^Remerciements" >/dev/null || { shot stuck; fail "the acknowledgments did not open"; }
sleep 0.5
shot acknowledgments
close_dialog "^Remerciements"
close_dialog "^A propos de Quorvin"
shot closed

# "Fichier" > "Choisir le niveau de &belote": the focus starts on the first
# level button; four tabs away stands "Fort" (each level has its check box).
open_from_menu 24 b "^Avant de commencer" level
xdotool key Tab Tab Tab Tab space
wait_title "^Pr.+rences de r.+gles" >/dev/null || { shot stuck; fail "choosing a level opened no rule preferences"; }
sleep 0.5
shot level_rules
close_dialog "^Pr.+rences de r.+gles"
python3 - "$out/home/Pavonel/Quorvin/quorvin1.ini" <<'EOF' || fail "the level chosen is not in the user's settings"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
assert "Type belote au départ=3;" in text, "the strong level"
assert "Avantage Nord-Sud=0;" in text, "no advantage at the strong level"
EOF
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "PASS: the information dialogs open from their menu items and close"
