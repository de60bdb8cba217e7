#!/usr/bin/env bash
# Plays one whole deal of classique in the real program under Xvfb, through
# real clicks on the window: a new game (F2), South's bid in the bidding box,
# South's cards one by one, up to the score panel at the end of the deal.
# Screenshots of the auction, of a trick and of the end of the deal are left
# in the output folder. The game is one deal long and statistics are kept:
# once it has ended, Ctrl+F5 opens the statistics, which count it (screenshot
# "statistics"), and the game is in the user's settings file.
# Usage: xvfb_deal.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 141 199

# The user settings file of the first user, in the personal folder under the
# documents folder (HOME here): classique from the start, short and fixed
# delays, no sounds, no tip of the day, melds and belote declared for South,
# games of a single deal, statistics kept.
user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[AUTO]
Belote automatique=1
Rebelote automatique=1
Annonces automatiques=1
[JEU]
Avertissements critiques=0
Avertissements forts=0
Avertissements faibles=0
[RYTHME]
Clic terminer enchères=0
Clic ramasser carte=0
Clic après annonce=0
Distribution instantanée=1
Délai enchère=3
Délai carte=3
Délai annonce=3
Délai terminer enchères=3
Délai ramasser cartes=10
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
[MARQUE]
Type de partie=1
Nombre donnes pour gain=1
[STATISTIQUES]
Mémoriser statistiques=1
INI

# ---- Reading the screen ----
xwd_to_png=$shell_tests_folder/xwd_to_png.py

# Prints "<south to act 0/1> <hand left> <hand right> <row to click the hand> <bid buttons>" from a
# dump of the screen: South's label bar is lit while South is to act; the
# hand is the white of the cards under the table; the bid buttons are the
# white boxes of the side panel, as "x,y" centres from top to bottom.
probe() {
  xwd -root -silent >"$out/probe.xwd" || return 1
  python3 - "$out/probe.xwd" <<'EOF'
import sys
from table_probe import Screen
screen = Screen(sys.argv[1])
width, height, px = screen.width, screen.height, screen.px
# The table, sampled at mid height on its left edge; its right edge is read
# along its top row, just below the toolbars, where no card lies.
table = px(10, height // 2)
top = next((y for y in range(height // 2) if px(10, y) == table), 40) + 3
right = next((x for x in range(10, width) if px(x, top) != table), width)
# South's label bar: a long run of bright green in the lower half of the table.
lit = 0
for y in range(height // 2, height - 40, 3):
    run = best = 0
    for x in range(0, right, 2):
        run = run + 1 if px(x, y) == (0, 255, 0) else 0
        best = max(best, run)
    if best >= 50: lit = 1; break
# The hand: on the row under the table with the most white, the longest run
# of pixels that are not the table's colour (the meld cards beside it are
# apart). Only white that goes on 4 rows down counts: on a tall screen the
# thin white frame of the trick area lies in the rows searched.
white = (255, 255, 255)
left_x, right_x, hand_y, most = -1, -1, -1, 0
for y in range(height * 3 // 4, height - 44, 4):
    n = sum(1 for x in range(0, right) if px(x, y) == white and px(x, y + 4) == white)
    if n > most: most, hand_y = n, y
if most > 20:
    run_start, best = -1, 0
    for x in range(0, right + 1):
        inside = x < right and px(x, hand_y) != table
        if inside and run_start < 0: run_start = x
        if not inside and run_start >= 0:
            if x - run_start > best: best, left_x, right_x = x - run_start, run_start, x - 1
            run_start = -1
    # Click a little below the cards' top edge: the row with the most white
    # may lie near the bottom of the window, under which a click misses.
    if left_x >= 0:
        top_y = hand_y
        while top_y > height // 2 and px(left_x + 2, top_y - 1) != table: top_y -= 1
        hand_y = top_y + 30
# Bid buttons: white boxes in the lower half of the side panel.
buttons, y, meld_box = [], height // 2, False
while y < height - 40:
    xs = [x for x in range(right + 4, width - 10, 2) if px(x, y) == (255, 255, 255)]
    # Two boxes side by side on a row are the meld box ("Tierce", "x 2"), not bids.
    if any(b - a > 6 for a, b in zip(xs, xs[1:])): meld_box = True
    if 20 < len(xs) < 150:
        top, edge = y, xs[0] + 2
        while y < height - 40 and px(edge, y) == (255, 255, 255): y += 1
        if y - top > 20: buttons.append("%d,%d" % ((xs[0] + xs[-1]) // 2, (top + y) // 2))
    y += 2
if meld_box: buttons = []
print(lit, left_x, right_x, hand_y, " ".join(buttons))
EOF
}

# Windows other than the main one (message boxes), dismissed with Return.
dismiss_boxes() {
  local found=0 id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    found=1
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key --window "$id" Return 2>/dev/null || xdotool key Return
    sleep 0.3
  done
  return $((1 - found))
}

cards=0 last_width=-1
count_card() {
  local width=-1
  [ "$1" -ge 0 ] && width=$(($2 - $1))
  [ "$last_width" -ge 0 ] && [ "$width" -lt $((last_width - 10)) ] && cards=$((cards + 1))
  last_width=$width
}

# ---- The game ----
start_quorvin "$program"
dismiss_boxes
shot start
xdotool mousemove --window "$window" 400 300 click 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
xdotool key F2
sleep 1.5
dismiss_boxes

start_time=$(date +%s)
bids=0 auction_shot=0 trick_shot=0
while :; do
  if [ $(( $(date +%s) - start_time )) -ge 240 ]; then
    shot stalled
    fail "the deal did not end in 240 s ($bids bids, $cards cards; see stalled.png)"
  fi
  kill -0 "$app" 2>/dev/null || fail "quorvin ended during the deal: $(tail -5 "$out/quorvin.log")"
  dismiss_boxes && continue
  read -r lit left right hand_y buttons <<<"$(probe)"
  if [ -n "$buttons" ]; then
    # The auction: South bids through the bidding box. "Prend" (the second
    # button) on the first round, so that South plays a contract.
    [ "$lit" = 1 ] || { sleep 0.3; continue; }
    [ "$auction_shot" = 1 ] || { shot auction; auction_shot=1; }
    set -- $buttons
    target=${2:-$1}
    xdotool mousemove --window "$window" "${target%,*}" "${target#*,}" click 1
    bids=$((bids + 1))
    sleep 0.8
    continue
  fi
  # Each time South's hand gets narrower (or empty), South has played a card.
  count_card "$left" "$right"
  # Eight cards played: the hand is empty whatever else stands beside it.
  [ "$cards" -ge 8 ] && break
  if [ "$left" -lt 0 ]; then
    # South's hand is empty: the deal is over once the trick is gathered.
    [ "$cards" -gt 0 ] && break
    sleep 0.3; continue
  fi
  # South may be to play: click along the hand from the left, about half a
  # card apart, until a card goes; refused cards bring a message box that is
  # dismissed. Before South's turn the clicks do nothing.
  before=$cards
  for x in $(seq $((left + 10)) 36 "$right"); do
    xdotool mousemove --window "$window" "$x" "$hand_y" click 1
    sleep 0.3
    dismiss_boxes && continue
    read -r _ left right _ _ <<<"$(probe)"
    count_card "$left" "$right"
    [ "$cards" = "$before" ] && continue
    # South's fourth card has just gone to the table: the trick in progress.
    if [ "$cards" = 4 ] && [ "$trick_shot" = 0 ]; then
      python3 "$xwd_to_png" "$out/probe.xwd" "$out/trick.png" && trick_shot=1
    fi
    break
  done
  # No click went through: the card the program proposes is played with Enter,
  # as the keyboard plays it.
  if [ "$cards" = "$before" ] && [ "$lit" = 1 ]; then
    xdotool key Return
    sleep 0.5
    dismiss_boxes
    read -r _ left right _ _ <<<"$(probe)"
    count_card "$left" "$right"
  fi
  sleep 0.2
done
# The dealer is drawn at random: a seat bidding before South may take first,
# and South then has no bid to make.
[ "$bids" -ge 1 ] || echo "NOTE: another seat took before South's turn to bid"
[ "$cards" -eq 8 ] || fail "South played $cards cards, not 8"
# The last trick is played out and gathered, then the score panel and the
# result box show: wait until the screen holds still.
stable=0
for _ in $(seq 30); do
  sleep 1
  dismiss_boxes
  xwd -root -silent >"$out/end.xwd"
  if cmp -s "$out/end.xwd" "$out/probe.xwd"; then stable=$((stable + 1)); else stable=0; fi
  mv "$out/end.xwd" "$out/probe.xwd"
  [ "$stable" -ge 2 ] && break
done
rm -f "$out/probe.xwd"
shot end_of_deal
cmp -s "$out/start.png" "$out/end_of_deal.png" && fail "nothing changed on the screen"
[ -e "$out/auction.png" ] || [ "$bids" = 0 ] || fail "no screenshot of the auction"
[ -e "$out/trick.png" ] || fail "no screenshot of a trick"
# The deal played is kept in the user's automatic saves: the game-deals
# archive with its automatic title, and the last game.
games="$out/home/Pavonel/Quorvin/Parties"
python3 - "$games/Donnes de partie 1.qvn" "$games/Dernière partie 1.qvn" <<'EOF' || fail "the played deal is not in the automatic saves"
import sys
texts = [open(path, "rb").read().decode("utf-16-le") for path in sys.argv[1:]]
assert all(t.count("[DONNE_DE_BELOTE]") == 1 for t in texts), "one deal in each file"
assert "Titre=Partie_n°1_-_Donne_n°1" in texts[0], "the automatic title"
EOF
# The game ended with its deal: the statistics count it, and the totals
# reached the user's settings file as it ended.
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
xdotool key ctrl+F5
visible_window '^Statistiques' 20 >/dev/null || { shot stuck; fail "Ctrl+F5 opened no statistics"; }
sleep 0.8
shot statistics
python3 - "$out/home/Pavonel/Quorvin/quorvin1.ini" <<'EOF' || fail "the ended game is not in the statistics totals"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
assert "Total Parties=1;" in text, "one game counted"
wins = [int(text.split("Total Gains U %s=" % team)[1].split(";")[0]) for team in ("NS", "EO")]
assert sum(wins) == 1, wins
EOF
close_with_escape '^Statistiques'
# The program's peak resident memory after the deal, for the benchmarks.
grep VmHWM "/proc/$app/status" | awk '{print $2}' >"$out/peak_memory_kb.txt" 2>/dev/null
echo "PASS: $bids bid(s), $cards cards in $(( $(date +%s) - start_time )) s"
