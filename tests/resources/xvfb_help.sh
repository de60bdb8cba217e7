#!/usr/bin/env bash
# F1 as a player presses it in the real program under Xvfb: on the table it
# opens the contents outside coinchée, the page of the bidding situation
# during a coinchée auction, and, in an open menu, the page of the item under
# the highlight. The session's browser lists the pages it was asked to open.
# Usage: xvfb_help.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or the window manager is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
command -v evilwm >/dev/null 2>&1 || { echo "SKIP: evilwm is missing"; exit 77; }
xvfb_session "$2"
probe_py=$here/../shell/helpers/table_probe.py
wm=""
end_session() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  xvfb_cleanup
}
trap end_session EXIT

pages=$out/opened_pages.txt
# write_settings <variant>: no tip, no warnings, quick pace, no sound.
write_settings() {
  user_settings <<EOF
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[JEU]
Avertissements critiques=0
Avertissements forts=0
Avertissements faibles=0
[RYTHME]
Distribution instantanée=1
Délai enchère=3
Délai carte=3
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
[MARQUE]
Type de Belote=$1
EOF
}

page_count() { if [ -f "$pages" ]; then wc -l <"$pages"; else echo 0; fi; }

# press_f1 <expected page pattern> <what>: F1 to the focused window, then the
# browser must have been asked for a page matching the pattern.
press_f1() {
  local before _ page name
  before=$(page_count)
  xdotool key F1
  for _ in $(seq 40); do
    [ "$(page_count)" -gt "$before" ] && break
    sleep 0.1
  done
  [ -f "$pages" ] && page=$(tail -n +"$((before + 1))" "$pages" | tail -1)
  name=f1_$(tr -c 'A-Za-z0-9\n' _ <<<"$2")
  [ -n "${page:-}" ] || { shot "$name"; fail "F1 $2 opened no page (see $name.png)"; }
  grep -Eq "$1" <<<"$page" || fail "F1 $2 opened '$page', not a page matching $1"
  echo "F1 $2: $page"
}

start_table() {
  evilwm -fn fixed >"$out/wm.log" 2>&1 &
  wm=$!
  sleep 0.5
  start_quorvin "$program"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}

quit_program() {
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
  kill "$wm" 2>/dev/null
  wm=""
}

# ---- Classique: the contents from the table, an item's page from a menu ----
write_settings 0
start_table
# The information page may be opened at start: wait for the start to settle.
sleep 1
press_f1 'AIDGEN_Sommaire\.html' "on the table"
# The file menu by its title; nine steps down reach "Choisir l'utilisateur"
# (the separators are skipped).
xdotool mousemove --window "$window" 18 9 click 1
sleep 0.7
for _ in $(seq 9); do xdotool key Down; sleep 0.05; done
sleep 0.3
shot menu_user_item
press_f1 'PRGUTI_ChoisirUtilisateur\.html' "on the menu item Choisir l'utilisateur"
xdotool key Escape
sleep 0.3
quit_program

# ---- Coinchée: the conventions of the bidding situation ----
write_settings 3
start_table
xdotool key F2
start_time=$(date +%s)
while :; do
  [ $(( $(date +%s) - start_time )) -ge 120 ] && { shot coinche_stalled; fail "South was never to bid in coinchée (see coinche_stalled.png)"; }
  kill -0 "$app" 2>/dev/null || fail "quorvin ended in the coinchée auction: $(tail -5 "$out/quorvin.log")"
  xwd -root -silent >"$out/probe.xwd" 2>/dev/null || { sleep 0.2; continue; }
  boxes=$(python3 "$probe_py" "$out/probe.xwd" boxes)
  facts=$(python3 "$probe_py" "$out/probe.xwd" table)
  [ "$(sed -n 's/^south_lit=//p' <<<"$facts")" = 1 ] && [ "$(wc -l <<<"$boxes")" -ge 10 ] && break
  sleep 0.3
done
shot coinche_auction
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
press_f1 'aidenc/AIDENC_[A-Za-z0-9]+\.html' "during the coinchée auction"
quit_program
echo "PASS"
