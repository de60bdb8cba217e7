#!/usr/bin/env bash
# The table as a new user meets it, in the real program under Xvfb with a
# small window manager, driven by real clicks and keys: the title, the
# toolbars and the big button, an empty first screen, the menus' enabled
# and checked states before any game, a tooltip over a toolbar button that
# leaves the keyboard to the main window, one lit turn marker at each step
# of a whole deal, the meld box at South's first card and a meld declared
# from it, South's eight cards each taken at his turn,
# the menus' states in the card play and after the deal, the scoring detail
# of the deal with its contract, taker and result, and a prompt end after
# "Quitter"; then in coinchée the meaning of a bid in the bidding box's
# tooltip. Screenshots stay in the output folder.
# Usage: xvfb_table.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or the window manager is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/helpers/xvfb_session.sh"
require_desktop_tools evilwm
xvfb_session "$2" 200 259
probe_py=$here/helpers/table_probe.py

# The first user's settings: classique, short fixed delays, no sounds, no
# tip, no warnings, melds chosen by the user. Extra lines come as arguments.
write_settings() {
  {
    cat <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[AUTO]
Annonces automatiques=0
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
INI
    [ $# -gt 0 ] && printf '%s\n' "$@"
  } | user_settings
}

start_session() {
  start_wm
  start_quorvin "$program"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}

value() { sed -n "s/^$1=//p" <<<"$2"; }

# Windows other than the main one, apart from tooltips (message boxes), dismissed with Return.
dismiss_boxes() {
  local found=0 id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    found=1
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key --window "$id" Return 2>/dev/null || xdotool key Return
    sleep 0.3
  done
  [ "$found" = 1 ] && xdotool windowactivate --sync "$window" 2>/dev/null
  return $((1 - found))
}

# menu_rows <name> <menu x> <rows...>: opens the menu, shoots it, prints
# "enabled:checked" for each item row given by its centre y.
menu_rows() {
  local name=$1 x=$2; shift 2
  xdotool mousemove --window "$window" "$x" 9 click 1
  sleep 0.7
  shot "$name"
  probe menu "$x" "$@"
  xdotool key Escape
  sleep 0.4
}

expect_rows() {
  [ "$1" = "$2" ] || fail "$3: menu rows read '$1', expected '$2' (see $4.png)"
}

# ---- First screen ----
write_settings
start_session
title=$(xdotool getwindowname "$window")
[ "$title" = "Quorvin - 1 - Belote classique" ] || fail "the title reads '$title'"
shot start
facts=$(probe table)
echo "$facts" >"$out/start_facts.txt"
[ "$(value toolbars "$facts")" = 1 ] || fail "no toolbars above the table (see start.png)"
[ "$(value hand_rows "$facts")" -lt 3 ] || fail "a hand shows before any game (see start.png)"
[ "$(value big_button "$facts")" != none ] || fail "no big button in the side panel (see start.png)"

# Play menu at start: only "Nouvelle partie", the scores and the statistics.
# Rows: 2000 2003 2004 2006 2001 2002 | 1022 3341 | 1023 3340 | 1020 1021 | 1017 1018 1019 | 1027 1025 3207 1050
play_rows="31 51 71 91 111 131 159 179 207 227 255 275 303 323 343 371 391 411 431"
rows=$(menu_rows menu_play_start 180 $play_rows)
expect_rows "$rows" "1:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 1:0 1:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0" "before any game" menu_play_start
# Preferences menu: points, no comparison and classique checked.
pref_rows="31 51 79 99 119 175 195 215 235"
rows=$(menu_rows menu_preferences 380 $pref_rows)
expect_rows "$rows" "1:1 1:0 1:1 1:0 1:0 1:1 1:0 1:0 1:0" "the checked rules at start" menu_preferences

# A tooltip over the first toolbar button after a rest of the pointer.
xdotool mousemove --window "$window" 600 500; sleep 0.6
before=$(probe region 0 60 300 90)
xdotool mousemove --window "$window" 24 44; sleep 0.2; xdotool mousemove --window "$window" 22 42; sleep 1.5
shot tooltip_toolbar
after=$(probe region 0 60 300 90)
[ "$before" != "$after" ] || fail "no tooltip over the toolbar button (see tooltip_toolbar.png)"
# A tooltip never takes the keyboard: keys and the game's timers go on
# without a click to give the focus back.
focus=$(xdotool getwindowfocus 2>/dev/null)
[ "$focus" = "$window" ] || fail "the tooltip took the keyboard focus (window $focus, not the main window $window)"

# ---- A new game from the big button ----
big=$(value big_button "$facts")
xdotool mousemove --window "$window" "${big%,*}" "${big#*,}" click 1
sleep 1.5
dismiss_boxes
facts=$(probe table)
[ "$(value big_button "$facts")" = none ] || [ "$(value hand_rows "$facts")" -ge 3 ] ||
  fail "the big button started no game (see after_big_button.png)"
shot after_big_button

start_time=$(date +%s)
last_card_time=$start_time
bids=0 cards=0 last_width=-1 meld_seen=0 meld_pressed=0 card_tip=0 steps=0 in_play_menus=0 passed_out=0
count_card() {
  local width=-1
  [ "$1" -ge 0 ] && width=$(($2 - $1))
  if [ "$last_width" -ge 0 ] && [ "$width" -lt $((last_width - 30)) ]; then
    cards=$((cards + 1))
    last_card_time=$(date +%s)
  fi
  last_width=$width
}
check_markers() {
  local lit
  lit=$(value lit_markers "$1")
  steps=$((steps + 1))
  if [ "$lit" -gt 1 ]; then
    cp "$out/probe.xwd" "$out/markers.xwd"
    python3 "$shell_tests_folder/xwd_to_png.py" "$out/markers.xwd" "$out/markers.png"
    fail "$lit turn markers lit at once (see markers.png)"
  fi
}
# In the card play the rules in force are still checked (points, no
# comparison, classique) and the game menu offers the commands of a game
# under way.
check_menus_in_play() {
  shot after_two_cards
  rows=$(menu_rows menu_preferences_in_play 380 $pref_rows)
  expect_rows "$rows" "1:1 1:0 1:1 1:0 1:0 1:1 1:0 1:0 1:0" "the checked rules in the card play" menu_preferences_in_play
  # The game menu: the scores, the statistics and interrupting the game are
  # offered (the other items follow the moment of the deal).
  rows=$(menu_rows menu_play_in_play 180 $play_rows | sed 's/:[01]//g')
  set -- $rows
  [ "${11} ${12} ${17}" = "1 1 1" ] || fail "the game menu in the card play reads '$rows' (see menu_play_in_play.png)"
}
# South's whole deal: the auction, a meld declared when he holds one, and his
# eight cards, each taken at his turn. Two minutes without a card of South
# is a stall.
while :; do
  if [ $(( $(date +%s) - last_card_time )) -ge 120 ]; then
    shot stalled
    fail "South played no card for 120 s after $cards card(s) ($bids bids; see stalled.png)"
  fi
  kill -0 "$app" 2>/dev/null || fail "quorvin ended during the deal: $(tail -5 "$out/quorvin.log")"
  dismiss_boxes && continue
  facts=$(probe table)
  check_markers "$facts"
  buttons=$(value bid_buttons "$facts")
  lit=$(value south_lit "$facts")
  read -r left right hand_y <<<"$(value hand "$facts")"
  if [ -n "$buttons" ]; then
    [ "$lit" = 1 ] || { sleep 0.3; continue; }
    [ "$bids" -gt 0 ] || shot auction
    set -- $buttons
    target=${2:-$1}
    xdotool mousemove --window "$window" "${target%,*}" "${target#*,}" click 1
    bids=$((bids + 1))
    sleep 0.8
    continue
  fi
  big=$(value big_button "$facts")
  if [ "$big" != none ] && [ "$bids" -gt 0 ] && [ "$cards" = 0 ] && [ "$left" -ge 0 ]; then
    # All four passed: the big button deals the next deal of the game.
    shot passed_out
    xdotool mousemove --window "$window" "${big%,*}" "${big#*,}" click 1
    passed_out=$((passed_out + 1))
    last_card_time=$(date +%s)
    sleep 1.5
    continue
  fi
  count_card "$left" "$right"
  if [ "$cards" -ge 2 ] && [ "$in_play_menus" = 0 ]; then
    check_menus_in_play
    in_play_menus=1
    continue
  fi
  if [ "$left" -lt 0 ]; then
    [ "$cards" -gt 0 ] && break
    sleep 0.3; continue
  fi
  turn=$(value south_turn "$facts")
  if [ "$turn" = 1 ] && [ "$(value meld_box "$facts")" = 1 ] && [ "$meld_seen" = 0 ]; then
    # South holds a meld at the first trick: the box shows; a key declares
    # one (Num0 releases them all: the 0 of the main keyboard passes).
    meld_seen=1
    shot meld_box
    for key in 1 2 3 4; do
      xdotool key "$key"; sleep 0.4
      [ "$(value meld_pressed "$(probe table)")" = 1 ] && { meld_pressed=1; break; }
      xdotool key KP_0; sleep 0.2
    done
    shot meld_declared
    [ "$meld_pressed" = 1 ] || fail "no meld could be declared from the meld box (see meld_declared.png)"
  fi
  if [ "$turn" = 1 ] && [ "$card_tip" = 0 ]; then
    # Shift over a card of the hand names it in a tooltip (a second try
    # when a busy machine kept the first from showing in time).
    region="$((left)) $((hand_y - 80)) $((left + 300)) $((hand_y + 60))"
    for try in 1 2; do
      xdotool mousemove --window "$window" $((left + 20)) $((hand_y + 30)); sleep 0.5
      before=$(probe region $region)
      xdotool keydown shift; sleep 0.3
      xdotool mousemove --window "$window" $((left + 24)) $((hand_y + 32)); sleep 0.3
      xdotool mousemove --window "$window" $((left + 26)) $((hand_y + 33)); sleep 1.5
      after=$(probe region $region)
      shot tooltip_card
      xdotool keyup shift; sleep 0.3
      [ "$before" != "$after" ] && break
      echo "NOTE: no card tooltip at try $try"
    done
    [ "$before" != "$after" ] || fail "no tooltip over the card with Shift (see tooltip_card.png)"
    card_tip=1
  fi
  before=$cards
  for x in $(seq $((left + 10)) 36 "$right"); do
    xdotool mousemove --window "$window" "$x" $((hand_y + 30)) click 1
    sleep 0.3
    dismiss_boxes && continue
    facts=$(probe table)
    check_markers "$facts"
    read -r _ right2 _ <<<"$(value hand "$facts")"
    count_card "$(value hand "$facts" | cut -d' ' -f1)" "$right2"
    [ "$cards" = "$before" ] && continue
    python3 "$shell_tests_folder/xwd_to_png.py" "$out/probe.xwd" "$out/card_$cards.png"
    break
  done
  sleep 0.2
done
[ "$in_play_menus" = 1 ] || check_menus_in_play

# ---- After the whole deal ----
# The deal ends with the score panel and the big button that goes on with
# the game.
for _ in $(seq 120); do
  dismiss_boxes && continue
  facts=$(probe table)
  [ "$(value big_button "$facts")" != none ] && break
  sleep 0.5
done
shot deal_end
[ "$(value big_button "$facts")" != none ] || fail "the deal did not end after South's last card (see deal_end.png)"
# The rules in force stay checked; the game menu offers going on with the
# game, replaying the deal (F3 and its card-play form, F4 and its form with
# the auction), the scores, the statistics, the scoring detail, interrupting
# the game and clearing the scores. Neither saved deal can be restored (F6):
# the deal was played once and not compared; a new game, a study or a redeal
# wait for their moment.
rows=$(menu_rows menu_preferences_after_deal 380 $pref_rows)
expect_rows "$rows" "1:1 1:0 1:1 1:0 1:0 1:1 1:0 1:0 1:0" "the checked rules after the deal" menu_preferences_after_deal
rows=$(menu_rows menu_play_after_deal 180 $play_rows)
expect_rows "$rows" "0:0 1:0 0:0 0:0 0:0 0:0 1:0 1:0 1:0 1:0 1:0 1:0 0:0 0:0 1:0 0:0 1:0 1:0 0:0" "after the deal" menu_play_after_deal

# The scoring detail of the deal, from the game menu: the contract, the
# taker and the result, each with its label, above the explanation.
xdotool mousemove --window "$window" 180 9 click 1; sleep 0.7
xdotool mousemove --window "$window" 240 343 click 1
detail=$(wait_title '^D.+tail du calcul') || { shot scoring_detail; fail "no scoring detail from the game menu (see scoring_detail.png)"; }
sleep 0.8
shot scoring_detail
eval "$(xdotool getwindowgeometry --shell "$detail")"
echo "scoring detail at $X,$Y ${WIDTH}x$HEIGHT" >"$out/scoring_detail.txt"
# The type in a rectangle of the dialog given in its template's units (224 x 218).
detail_ink() {
  probe ink $((X + $1 * WIDTH / 224)) $((Y + $2 * HEIGHT / 218)) $((X + $3 * WIDTH / 224)) $((Y + $4 * HEIGHT / 218))
}
for item in "contract label:7 5 64 15" "contract:66 5 172 15" "taker label:7 19 64 29" "taker:66 19 170 29" \
            "result label:7 33 64 43" "result:66 33 170 43"; do
  read -r x0 y0 x1 y1 <<<"${item#*:}"
  ink=$(detail_ink "$x0" "$y0" "$x1" "$y1")
  echo "${item%%:*}: $ink" >>"$out/scoring_detail.txt"
  [ "$ink" -ge 15 ] || fail "the scoring detail shows no ${item%%:*} (see scoring_detail.png)"
done
xdotool windowactivate --sync "$detail" 2>/dev/null || xdotool windowfocus --sync "$detail" 2>/dev/null
xdotool key Return
wait_gone '^D.+tail du calcul' || fail "the scoring detail stays open after Return"
xdotool windowactivate --sync "$window" 2>/dev/null

# "Quitter" asks about the game in progress; the answer closes the program soon.
xdotool mousemove --window "$window" 18 9 click 1; sleep 0.7
xdotool mousemove --window "$window" 40 283 click 1; sleep 0.8
shot quit_question
for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
  [ "$id" = "$window" ] || { xdotool windowactivate --sync "$id" 2>/dev/null; xdotool key Return; }
done
# A prompt end: within 10 s on a loaded machine.
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "quorvin still runs 10 s after Quitter (see quit_question.png)"
app=""
stop_wm
[ "$meld_seen" = 1 ] || echo "NOTE: South held no meld at the first trick of this deal"

# ---- Coinchée: the bidding box tells the meaning of the bid under the pointer ----
write_settings "[MARQUE]" "Type de Belote=3"
start_session
title=$(xdotool getwindowname "$window")
[ "$title" = "Quorvin - 1 - Belote coinchée" ] || fail "the coinchée title reads '$title'"
xdotool key F2
start_time=$(date +%s)
f2_again=0
while :; do
  [ $(( $(date +%s) - start_time )) -ge 120 ] && { shot coinche_stalled; fail "South was never to bid in coinchée (see coinche_stalled.png)"; }
  kill -0 "$app" 2>/dev/null || fail "quorvin ended in the coinchée auction: $(tail -5 "$out/quorvin.log")"
  dismiss_boxes && continue
  facts=$(probe table)
  # No hand dealt after a while: the F2 went elsewhere (shown in the output).
  if [ "$f2_again" = 0 ] && [ $(( $(date +%s) - start_time )) -ge 15 ] && [ "$(value hand_rows "$facts")" -lt 3 ]; then
    shot coinche_no_deal
    echo "NOTE: no deal 15 s after F2 (see coinche_no_deal.png): F2 pressed again"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key F2
    f2_again=1
  fi
  boxes=$(probe boxes)
  [ "$(value south_lit "$facts")" = 1 ] && [ "$(wc -l <<<"$boxes")" -ge 10 ] && break
  sleep 0.3
done
shot coinche_auction
# The top row holds the pass and the four suits; the values follow, the
# double's red "X" aside. A suit is chosen, then the pointer rests on the
# lowest values; a bid that no convention reads (a raise of the opponents'
# suit) says "????", so the suits are tried in turn until a meaning shows.
top=$(head -1 <<<"$boxes" | cut -d' ' -f2)
tip="" tip_width=0 tip_height=0
for suit in 4 2 3 5; do
  read -r x0 y0 x1 y1 _ <<<"$(awk -v t="$top" '$2 == t' <<<"$boxes" | sed -n ${suit}p)"
  xdotool mousemove --window "$window" $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) click 1
  sleep 0.5
  while read -r x0 y0 x1 y1 red; do
    [ "$red" = 0 ] || continue
    xdotool mousemove --window "$window" 600 500; sleep 0.6
    before=$(xwininfo -root -tree | python3 "$probe_py" windows)
    xdotool mousemove --window "$window" $(((x0 + x1) / 2 - 3)) $(((y0 + y1) / 2 - 2)); sleep 0.2
    xdotool mousemove --window "$window" $(((x0 + x1) / 2)) $(((y0 + y1) / 2)); sleep 1.5
    after=$(xwininfo -root -tree | python3 "$probe_py" windows)
    tip=$(comm -13 <(sort <<<"$before") <(sort <<<"$after") | head -1)
    [ -n "$tip" ] && read -r _ _ tip_width tip_height <<<"$tip"
    shot tooltip_coinche_bid
    # A meaning takes words; an unknown one is a short "????".
    [ "$tip_width" -ge 80 ] && break 2
  done < <(awk -v t="$top" '$2 != t' <<<"$boxes" | head -3)
  # Back to no suit selected before the next one.
  xdotool mousemove --window "$window" $(((x0 + x1) / 2)) $(((y0 + y1) / 2)); sleep 0.2
  read -r x0 y0 x1 y1 _ <<<"$(awk -v t="$top" '$2 == t' <<<"$boxes" | sed -n ${suit}p)"
  xdotool mousemove --window "$window" $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) click 1; sleep 0.4
done
[ -n "$tip" ] || fail "no tooltip over the values of the bidding box (see tooltip_coinche_bid.png)"
[ "$tip_width" -ge 80 ] || fail "no bid's tooltip told a meaning, the last one $tip_width pixels wide (see tooltip_coinche_bid.png)"
echo "coinchée bid tooltip: ${tip_width}x${tip_height}"
kill "$app" 2>/dev/null; app=""
stop_wm


rm -f "$out/probe.xwd"
echo "PASS: $bids bid(s), $passed_out deal(s) passed out, $cards cards, $steps steps with at most one lit marker, meld box seen: $meld_seen"
