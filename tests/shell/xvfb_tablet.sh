#!/usr/bin/env bash
# Tablet mode in the real program under Xvfb, driven by real clicks: the
# button bar over the table with the title, the variant menu opened from the
# bar and closed by a second tap (the screen under it comes back exactly), a
# variant chosen in it and back, the second row shown from the game menu, the
# File menu of the second row, situation help from the bar, then one whole
# deal of classique with South's bids and cards clicked, the scoring detail
# from the bar after the deal, the game interrupted and the program quit from
# the game menu. Screenshots are left in the output folder.
# Usage: xvfb_tablet.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or python3 is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 260 299
probe_py=$here/helpers/table_probe.py

user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
Mode tablette=1
Barrette navigation=0
[COULEURS TABLETTE]
Utiliser fond table=0
Utiliser fond bordure=0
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
INI

probe() {
  local _
  for _ in 1 2 3; do xwd -root -silent >"$out/probe.xwd" 2>/dev/null && break; sleep 0.2; done
  python3 "$probe_py" "$out/probe.xwd" "$@"
}
value() { sed -n "s/^$1=//p" <<<"$2"; }
# The digest of a rectangle of the client area (client coordinates).
region() { probe region "$1" $(($2 + top)) "$3" $(($4 + top)); }

dismiss_boxes() {
  local found=0 id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    found=1
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key --window "$id" Return 2>/dev/null || xdotool key Return
    sleep 0.3
  done
  [ "$found" = 1 ] && xdotool windowfocus --sync "$window" 2>/dev/null
  return $((1 - found))
}

# ---- Where the bar lies ----
# The bar is laid out from the client size as the program lays it: rows of
# the smallest of 6 % of the client height (at least 12 mm), (height - 367)
# / 2 and width / 15; buttons a row less a margin of 2 high and at least
# 12 mm wide; spacers of 3 mm. A millimetre is 1280 / 346 pixels here.
bar_geometry() {
  python3 - "$@" <<'PY'
import sys
w, h, rows = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
mm = lambda n: (n * 1280 + 345) // 346
pct = lambda p, v: max(1, p * v // 100)
row = max(1, min(max(pct(6, h), mm(12)), (h - 24 - 343) // 2, w // 15))
margin = min(2, pct(5, row))
bh = row - 2 * margin
bw = min(max(bh, mm(12)), w // 15)
unit = max(0, min(mm(3), (w - 15 * bw) // 11))
main_y = margin + (row if rows == 2 else 0)
# Left group from the left edge: 13, 11, 10; right group from the right: 14, 12.
x13, x11, x10 = 0, bw + unit, 2 * bw + 2 * unit
x14 = w - unit - bw
x12 = x14 - unit - bw
# Right group, the leftmost button: 0.
x0 = w - (3 * unit + 8 * bw + 3 * unit + 3 * bw + 3 * unit + bw)
print(row, bw, main_y + bh // 2, x13 + bw // 2, x11 + bw // 2, x10 + bw // 2, x12 + bw // 2, x14 + bw // 2, x0 + bw // 2)
PY
}

read_bar() {
  read -r row bw main_cy c13 c11 c10 c12 c14 c0 <<<"$(bar_geometry "$client_w" "$client_h" "$1")"
}

# Clicks at a point of the client area.
click_at() {
  xdotool mousemove --window "$window" "$1" $(($2 + top)) click 1
  sleep "${3:-0.8}"
}

# The centre of item i of a drop-down whose top is y0 (items are a row high,
# one pixel apart).
item_y() { echo $(($1 + (row + 1) * $2 + 1 + row / 2)); }

# ---- Start ----
start_quorvin "$program"
dismiss_boxes
geometry=$(xdotool getwindowgeometry "$window")
read -r win_w win_h <<<"$(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")"
# The menu bar of the window stands above the client area: its first row
# that differs from the menu's colour is the client's top.
xwd -root -silent >"$out/first.xwd"
top=$(python3 -c '
import sys; sys.path.insert(0, sys.argv[1])
from table_probe import Screen
s = Screen(sys.argv[2]); menu = s.px(s.width - 3, 2)
print(next(y for y in range(2, 80) if s.px(s.width - 3, y) != menu))' "$here/helpers" "$out/first.xwd")
rm -f "$out/first.xwd"
client_w=$win_w client_h=$((win_h - top))
read_bar 1
shot start
facts=$(probe table)
read -r table_top _ _ <<<"$(value table "$facts")"
[ "$((table_top - top))" -ge "$row" ] || fail "no bar above the table (table at $table_top, bar rows of $row; see start.png)"
# A first click on the window only activates it.
click_at 400 $((row * 4)) 0.3

# The title between the close-file and scores buttons shows while no game runs.
title_region="$((c10 + bw)) 0 $((c12 - bw)) $row"
[ "$(region $title_region)" != "$(region 400 $((row * 3)) 600 $((row * 4)))" ] || fail "no title in the bar (see start.png)"

# ---- The variant menu: opened and closed by a second tap ----
menu_area="0 $row 500 $((row + 8 * (row + 1)))"
before=$(region $menu_area)
click_at "$c11" "$main_cy"
shot variant_menu
opened=$(region $menu_area)
[ "$opened" != "$before" ] || fail "the variant button opened no menu (see variant_menu.png)"
click_at "$c11" "$main_cy"
[ "$(region $menu_area)" = "$before" ] || { shot variant_closed; fail "the second tap left the screen changed (see variant_closed.png)"; }

# ---- A variant chosen in the menu, and back ----
# With classique in force the menu lists tournoi, moderne and coinchée first.
click_at "$c11" "$main_cy"
click_at $((c11 + 20)) "$(item_y "$row" 0)" 1
name=$(xdotool getwindowname "$window")
case "$name" in *tournoi*) ;; *) shot variant_chosen; fail "choosing tournoi in the menu left the title '$name'";; esac
shot variant_chosen
click_at "$c11" "$main_cy"
click_at $((c11 + 20)) "$(item_y "$row" 0)" 1
name=$(xdotool getwindowname "$window")
case "$name" in *classique*) ;; *) fail "choosing classique again left the title '$name'";; esac

# ---- The second row, from the game menu ----
click_at "$c13" "$main_cy"
shot game_menu
# Line 4 of the game menu: "Afficher la barre de menus".
click_at 60 "$(item_y "$row" 3)" 1.2
shot second_row
facts=$(probe table)
read -r table_top2 _ _ <<<"$(value table "$facts")"
[ "$((table_top2 - table_top))" -ge $((row - 2)) ] ||
  fail "the second row did not make the bar twice as high (table from $table_top to $table_top2; see second_row.png)"
read_bar 2
# "Fichier", the first text button of the second row, opens the File menu
# below the second row; a second tap closes it.
file_area="0 $row 400 $((row + 8 * (row + 1)))"
before=$(region $file_area)
click_at 20 $((row / 2))
shot file_menu
[ "$(region $file_area)" != "$before" ] || fail "Fichier opened no menu (see file_menu.png)"
click_at 20 $((row / 2))
[ "$(region $file_area)" = "$before" ] || { shot file_closed; fail "the File menu did not close (see file_closed.png)"; }

# ---- Situation help from the bar's help button ----
pages_before=$(cat "$out/opened_pages.txt" 2>/dev/null | wc -l)
click_at "$c14" "$main_cy" 1.5
pages_after=$(cat "$out/opened_pages.txt" 2>/dev/null | wc -l)
[ "$pages_after" -gt "$pages_before" ] || fail "the help button opened no help page"

# ---- A deal ----
facts=$(probe table)
big=$(value big_button "$facts")
if [ "$big" != none ]; then
  xdotool mousemove --window "$window" "${big%,*}" "${big#*,}" click 1
else
  xdotool key F2
fi
sleep 1.5
dismiss_boxes
shot deal_start

cards=0 last_width=-1
count_card() {
  local width=-1
  [ "$1" -ge 0 ] && width=$(($2 - $1))
  [ "$last_width" -ge 0 ] && [ "$width" -lt $((last_width - 10)) ] && cards=$((cards + 1))
  last_width=$width
}
start_time=$(date +%s)
bids=0 auction_shot=0 trick_shot=0
while :; do
  if [ $(( $(date +%s) - start_time )) -ge 240 ]; then
    shot stalled
    fail "the deal did not end in 240 s ($bids bids, $cards cards; see stalled.png)"
  fi
  kill -0 "$app" 2>/dev/null || fail "quorvin ended during the deal: $(tail -5 "$out/quorvin.log")"
  dismiss_boxes && continue
  facts=$(probe table)
  buttons=$(value bid_buttons "$facts")
  lit=$(value south_lit "$facts")
  read -r left right hand_y <<<"$(value hand "$facts")"
  if [ -n "$buttons" ]; then
    [ "$lit" = 1 ] || { sleep 0.3; continue; }
    [ "$auction_shot" = 1 ] || { shot auction; auction_shot=1; }
    set -- $buttons
    target=${2:-$1}
    xdotool mousemove --window "$window" "${target%,*}" "${target#*,}" click 1
    bids=$((bids + 1))
    sleep 0.8
    continue
  fi
  count_card "$left" "$right"
  [ "$cards" -ge 8 ] && break
  if [ "$left" -lt 0 ]; then
    [ "$cards" -gt 0 ] && break
    sleep 0.3; continue
  fi
  before=$cards
  for x in $(seq $((left + 10)) 36 "$right"); do
    xdotool mousemove --window "$window" "$x" $((hand_y + 45)) click 1
    sleep 0.3
    dismiss_boxes && continue
    facts=$(probe table)
    read -r left right _ <<<"$(value hand "$facts")"
    count_card "$left" "$right"
    [ "$cards" = "$before" ] && continue
    if [ "$cards" = 4 ] && [ "$trick_shot" = 0 ]; then shot trick; trick_shot=1; fi
    break
  done
  if [ "$cards" = "$before" ] && [ "$lit" = 1 ]; then
    xdotool key Return
    sleep 0.5
    dismiss_boxes
    facts=$(probe table)
    read -r left right _ <<<"$(value hand "$facts")"
    count_card "$left" "$right"
  fi
  sleep 0.2
done
[ "$cards" -eq 8 ] || fail "South played $cards cards, not 8"
stable=0 last=""
for _ in $(seq 30); do
  sleep 1
  dismiss_boxes
  now=$(probe region 0 0 "$win_w" "$win_h")
  if [ "$now" = "$last" ]; then stable=$((stable + 1)); else stable=0; fi
  last=$now
  [ "$stable" -ge 2 ] && break
done
shot end_of_deal

# ---- After the deal: the scoring detail from the bar's first button ----
click_at "$c0" "$main_cy" 1.5
detail=""
for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do [ "$id" != "$window" ] && detail=$id; done
shot scoring_detail
[ -n "$detail" ] || fail "the bar's first button opened no scoring detail after the deal (see scoring_detail.png)"
# It takes the bar's colours in tablet mode: no plain dialog grey at its corner.
eval "$(xdotool getwindowgeometry --shell "$detail")"
[ "$(probe colour $((X + 6)) $((Y + 6)))" != "192 192 192" ] ||
  fail "the scoring detail keeps the plain dialog colours in tablet mode (see scoring_detail.png)"
dismiss_boxes
# The click that activates the window again does nothing else.
click_at 100 $((3 * row)) 0.3

# ---- The game interrupted, then the program quit, from the game menu ----
click_at "$c13" "$main_cy"
shot game_menu_after_deal
click_at 60 "$(item_y $((2 * row)) 0)" 1
dismiss_boxes && click_at 100 $((3 * row)) 0.3
sleep 0.5
shot interrupted
click_at "$c13" "$main_cy"
click_at 60 "$(item_y $((2 * row)) 6)" 1
dismiss_boxes
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && { shot not_quit; fail "Quitter in the game menu did not end the program (see not_quit.png)"; }
app=""
echo "PASS: tablet bar and menus, $bids bid(s) and $cards cards in tablet mode"
