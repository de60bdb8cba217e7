#!/usr/bin/env bash
# The information dialogs opened from their menu items in the real program
# under Xvfb: the scores from "Jouer", the About box from "Aide" and its
# acknowledgments from its button, each closed with Escape.
# Screenshots: scores_menu, scores, about_menu, about, acknowledgments, closed.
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

wait_title() {
  local _ id
  for _ in $(seq 60); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}
wait_gone() {
  local _
  for _ in $(seq 60); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.25
  done
  return 1
}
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

# "Aide" > "&A propos de", then "Remerciements" (before OK in the tab order).
open_from_menu 438 a "^A propos de Quorvin" about
xdotool key shift+Tab space
wait_title "^Remerciements" >/dev/null || { shot stuck; fail "the acknowledgments did not open"; }
sleep 0.5
shot acknowledgments
close_dialog "^Remerciements"
close_dialog "^A propos de Quorvin"
shot closed
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "PASS: the information dialogs open from their menu items and close"
