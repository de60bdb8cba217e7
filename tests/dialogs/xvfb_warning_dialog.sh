#!/usr/bin/env bash
# The warning on a coinchée bid against the conventions, in the real program
# under Xvfb: South opens 250 at clubs whatever his hand, the warning dialog
# opens over the table with its gauge, the bid and its meaning; Escape
# ("Modifier") takes the bid back and South bids again; the same bid is
# warned again and "Confirmer" lets the auction go on.
# Then the deal is played out very fast (F12): a deal played despite a
# warning is offered for comparison, and the main action (F2) opens the box
# that says why the deal is compared.
# Screenshots: auction, warning, taken_back, warning_again, confirmed,
# announcement, compared.
# Usage: xvfb_warning_dialog.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 420 459

# Coinchée, every gravity of warning shown, very fast play without its
# question, short delays and no sound.
user_settings <<'INI'
[PREFERENCES]
Version=127
[MODE ETUDE]
Conf jeu rapide Non=1
[AFFICHAGE]
Voir astuces=0
[JEU]
Avertissements critiques=1
Avertissements forts=1
Avertissements faibles=1
[RYTHME]
Clic terminer enchères=0
Clic ramasser carte=0
Distribution instantanée=1
Délai enchère=3
Délai carte=3
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
[MARQUE]
Type de Belote=3
INI

title_prefix="Conventions de la coinche - "

# The white boxes of the bidding box, a line per row of buttons: "x,y x,y ...",
# each box read just below its top edge, above its text.
bid_box_rows() {
  xwd -root -silent >"$out/probe.xwd"
  python3 - "$out/probe.xwd" "$here/../shell/helpers" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from table_probe import Screen, WHITE
s = Screen(sys.argv[1])
left = s.width * 2 // 3          # the side panel

def boxes_at(y):
    xs, out, start = s.find_all(y, WHITE, left, s.width - 4), [], None
    for a, b in zip(xs, xs[1:] + [None]):
        if start is None: start = a
        if b != a + 1:
            if a - start >= 20: out.append((start, a))
            start = None
    return out

rows, y = [], s.height // 2
while y < s.height - 30:
    boxes = boxes_at(y + 3)
    if not boxes or not boxes_at(y):
        y += 1
        continue
    x = boxes[0][0] + 3
    bottom = y
    while bottom < s.height - 1 and s.px(x, bottom) == WHITE: bottom += 1
    if bottom - y >= 20:
        rows.append(" ".join("%d,%d" % ((a + b) // 2, (y + bottom) // 2) for a, b in boxes))
    y = bottom + 2
print("\n".join(rows))
PY
}

click() { xdotool mousemove --window "$window" "${1%,*}" "${1#*,}"; sleep 0.3; xdotool click 1; }

# South's 250 at clubs: the clubs button, then the value. The places found at
# the first bid serve again: back at the same turn the bid is preselected.
clubs="" capot=""
bid_250_clubs() {
  local rows first last
  if [ -n "$clubs" ]; then
    click "$clubs"
    click "$capot"
    return
  fi
  for _ in $(seq 40); do
    rows=$(bid_box_rows)
    [ "$(wc -l <<<"$rows")" -ge 4 ] && break
    sleep 0.25
  done
  [ "$(wc -l <<<"$rows")" -ge 4 ] || { shot no_bid_box; fail "no bidding box for South (see no_bid_box.png)"; }
  echo "$rows" >"$out/bid_box_rows.txt"
  # The first row ends with the four suits; the last row is 160, 170, 250, 270.
  first=($(head -1 <<<"$rows"))
  last=($(tail -1 <<<"$rows"))
  [ "${#first[@]}" -ge 4 ] && [ "${#last[@]}" -ge 4 ] || { shot no_bid_box; fail "the bidding box reads: $rows"; }
  clubs=${first[${#first[@]}-4]}
  capot=${last[${#last[@]}-2]}
  click "$clubs"
  # Hovering a value pairs it with the suit; a click bids the pair.
  click "$capot"
}

# South is to bid while the bidding box shows its rows of buttons.
south_to_bid() { [ "$(bid_box_rows | wc -l)" -ge 4 ]; }

start_quorvin "$program"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --window "$window" F2
wait_for south_to_bid || { shot auction; fail "South is not to bid after F2 (see auction.png)"; }
shot auction

bid_250_clubs
dialog=$(wait_title "$title_prefix") || { shot no_warning; fail "no warning dialog after 250 at clubs (see no_warning.png)"; }
sleep 0.8
shot warning
name=$(xdotool getwindowname "$dialog")
case "$name" in
  *"Avertissement critique"|*"Avertissement fort"|*"Avertissement faible") ;;
  *) fail "the warning dialog is titled '$name'" ;;
esac
echo "$name" >"$out/warning_title.txt"

# Escape changes the bid: the dialog closes and South is to bid again.
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key Escape
wait_gone "$title_prefix" || { shot stuck; fail "Escape did not close the warning dialog"; }
wait_for south_to_bid
shot taken_back
south_to_bid || fail "South is not to bid again after Modifier (see taken_back.png)"

# The same bid is warned again; "Confirmer" lets the auction go on.
bid_250_clubs
dialog=$(wait_title "$title_prefix") || { shot no_warning_again; fail "250 at clubs made again was not warned (see no_warning_again.png)"; }
sleep 0.8
shot warning_again
xdotool windowfocus --sync "$dialog" 2>/dev/null
# "Confirmer" is the last button of the row: Tab from "Modifier" reaches it.
xdotool key Tab space
wait_gone "$title_prefix" || { shot stuck; fail "Confirmer did not close the warning dialog"; }
sleep 2
shot confirmed
kill -0 "$app" 2>/dev/null || fail "quorvin ended after the warning: $(tail -5 "$out/quorvin.log")"

# The rest of the deal very fast, South passing when he is to bid (a warning
# on a pass is confirmed); then the main action compares the deal.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --window "$window" F12
box=""
for _ in $(seq 45); do
  sleep 2
  warning=$(xdotool search --onlyvisible --name "$title_prefix" 2>/dev/null | head -1)
  if [ -n "$warning" ]; then
    xdotool windowfocus --sync "$warning" 2>/dev/null
    xdotool key Tab space
    continue
  fi
  box=$(xdotool search --onlyvisible --name '^Quorvin$' 2>/dev/null | grep -v "^$window\$" | head -1)
  [ -n "$box" ] && break
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --window "$window" p F2
done
[ -n "$box" ] || { shot no_announcement; fail "no comparison announced after the deal (see no_announcement.png)"; }
sleep 0.5
shot announcement
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
wait_gone '^Quorvin$' || { shot stuck; fail "the announcement did not close"; }
sleep 3
shot compared
kill -0 "$app" 2>/dev/null || fail "quorvin ended during the comparison: $(tail -5 "$out/quorvin.log")"
echo "PASS"
