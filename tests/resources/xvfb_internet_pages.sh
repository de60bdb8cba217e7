#!/usr/bin/env bash
# The local pages of the Internet menu and of Aide > Du même auteur, chosen
# in the real program under Xvfb: the desktop's browser shows the pages that
# come with the program, and when the desktop cannot show them the program
# says so with its help notice (the page's address on the clipboard)
# instead of doing nothing.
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

# open_page <menu x> <keys...> <page pattern> <what>: the browser is asked for that page.
open_page() {
  local x=$1 what=${*: -1} pattern=${*: -2:1} pages=$out/opened_pages.txt before _
  before=$( [ -f "$pages" ] && wc -l <"$pages" || echo 0)
  xdotool mousemove --window "$window" "$x" 9 click 1
  sleep 0.7
  shift
  while [ $# -gt 2 ]; do xdotool key "$1"; sleep 0.2; shift; done
  for _ in $(seq 40); do
    [ -f "$pages" ] && [ "$(wc -l <"$pages")" -gt "$before" ] && break
    sleep 0.25
  done
  [ -f "$pages" ] && tail -n +"$((before + 1))" "$pages" | grep -Eq "$pattern" ||
    { shot "no_page_$what"; fail "$what: the browser was not asked for its page (see no_page_$what.png)"; }
  visible_window '^Aide de Quorvin' >/dev/null && fail "$what: the notice came although the page opened"
  echo "$what: $(tail -1 "$pages")"
}

open_page 483 Down Return 'Aide/Internet/fr/fr_qvnd\.html$' internet
open_page 438 m 'Aide/quorvin\.htm$' same_author
# A desktop that cannot show pages: its opener fails at once.
printf '#!/bin/sh\nexit 3\n' >"$out/desktop/xdg-open"
choose 483 Down Return internet
choose 438 m same_author
echo "PASS: the Internet menu and Du même auteur open their pages, and tell the user when the desktop cannot show them"
