#!/usr/bin/env bash
# The local pages of the Internet menu and of Aide > Du même auteur, chosen
# in the real program under Xvfb when the desktop cannot show them: the
# program says so with its help notice (the page's address on the
# clipboard) instead of doing nothing.
# Usage: xvfb_internet_pages.sh <quorvin> <output folder>
# Ends with 77 (skipped) when a desktop tool is missing.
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
first_run_done "$program"
start_quorvin "$program"
xdotool windowfocus --sync "$window"
sleep 0.3

# choose <menu x> <keys...> <what>: a menu of the bar opened with a click,
# an item chosen with the keys; the notice must come.
choose() {
  local x=$1 what=${*: -1}
  shift
  xdotool mousemove --window "$window" "$x" 9 click 1
  sleep 0.7
  while [ $# -gt 1 ]; do xdotool key "$1"; sleep 0.2; shift; done
  notice=$(wait_title '^Aide de Quorvin') || { shot "nothing_$what"; fail "$what: nothing was said (see nothing_$what.png)"; }
  shot "notice_$what"
  close_with_escape '^Aide de Quorvin'
  echo "$what: the notice came"
}

choose 483 Down Return internet
choose 438 m same_author
echo "PASS: the Internet menu and Du même auteur tell the user when the page cannot be shown"
