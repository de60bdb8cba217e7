#!/usr/bin/env bash
# The doubles of coinchée, the keys of a bid and the belote by the keyboard,
# in the real program under Xvfb, as a player makes them: deals of a deal
# file whose auction is recorded up to South's turn, so that every seat's
# bids are known.
# - After West's 90 spades, South doubles: by the mouse on the red "X" (its
#   tooltip "Contre" up first), or by the arrow keys and Return while the
#   pointer rests on the X.
# - After South's 80 hearts and East's double, South redoubles: by the mouse
#   on "XX", or by the arrow keys and keypad Enter.
# - The deal is then played out by the keyboard alone (arrows, Return), with
#   the belote switch turned on by the key B at each of South's cards: South
#   holds the King and the Queen of hearts, hearts are trumps in the
#   redoubled deal, and his belote and rebelote are recorded with the cards.
# - The value buttons tell the meaning of the bid after a suit is chosen,
#   even when the pointer came from the double's tooltip.
# - In tournoi, Return confirms "Prend" chosen by the arrow keys while a
#   toolbar tooltip shows.
# The deal is saved from the program at the end and read back: the recorded
# auction and play are the program's state. The parts run without a window
# manager, where the desktop hands the focus to a tooltip as it shows, and
# the keypad surcoinche under evilwm.
# Usage: xvfb_coinche.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool, xwd or python3 is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
shell_tests=$here/../shell
. "$shell_tests/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 0 0
probe_py=$shell_tests/helpers/table_probe.py
results=$out/results.txt
: >"$results"
wm=""
end_session() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  xvfb_cleanup
}
trap end_session EXIT

# Short fixed delays, no sounds, no tip, no warnings; the belote and the
# rebelote are left to the player (off until he presses B).
user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[AUTO]
Annonces automatiques=0
Belote automatique=0
Rebelote automatique=0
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
Type de Belote=3
INI
first_run_done "$program"

# deal_file <path> <variant> <dealer> <recorded bids> <pack>: one deal, South
# played by the user. A bid is three letters: player (A South, B East, C North,
# D West), code (A pass, B take, E hearts, F spades, I double, J redouble),
# value (K 80, L 90, Z none); the last group is the bid being started.
deal_file() {
  python3 - "$@" <<'PY'
import sys
path, variant, dealer, bids, pack = sys.argv[1:6]
header = {"Format": "Fichier_de_donnes_de_BELOTE", "Version": "105", "Donne_courante": "1",
          "Sud_ordinateur": "0", "Tous_visibles": "0", "Type_affichage": "-1",
          "Appliquer_présentation": "0", "Partie_préparée": "0", "Autoriser_avertissements": "0"}
deal = {"Titre": "Essai", "Version": "105", "Quorvin": "661", "Sens_du_jeu": "1", "Donne_simplifiée": "1",
        "Donneur": dealer, "Paquet": pack, "Type_de_belote": variant,
        "Enchères_en_cours": "1", "Jeu_en_cours": "0", "Ordre_enchère": "0", "Enchères": bids,
        "Ordre_jeu": "0", "Jeu": "AAAA"}
text = "[ENTETE]\r\n" + "".join("%s=%s;\r\n" % kv for kv in header.items())
text += "\r\n[DONNE_DE_BELOTE]\r\n" + "".join("%s=%s;\r\n" % kv for kv in deal.items())
open(path, "wb").write(text.encode("utf-16-le"))
PY
}

probe() {
  local _
  for _ in 1 2 3; do xwd -root -silent >"$out/probe.xwd" 2>/dev/null && break; sleep 0.2; done
  python3 "$probe_py" "$out/probe.xwd" "$@"
}
value() { sed -n "s/^$1=//p" <<<"$2"; }
other_windows() { xwininfo -root -tree | python3 "$probe_py" windows; }

# Message boxes are answered with Return; true when there was one.
dismiss_boxes() {
  local found=0 id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    found=1
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key --window "$id" Return 2>/dev/null || xdotool key Return
    sleep 0.3
  done
  [ "$found" = 1 ] && focus_table
  return $((1 - found))
}

focus_table() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.2
}

# The pack of the deals; the second, dealt by West, gives South the King and
# the Queen of hearts.
pack=WdTPIMEDXAORaQfcGZKNHYLbeVUCJSFB
belote_pack=UdTPIMEDXAORaVfcGZKNHYLbeQWCJSFB

# open_deal <name> <with wm 0/1> <variant> <dealer> <bids> <pack>: the program on
# that deal; the recorded bids are played (the toolbar's play button) up to
# South's turn. Sets $boxes, the bidding box's buttons top row first.
open_deal() {
  local name=$1 with_wm=$2
  deal=$out/$name.qvn
  deal_file "$deal" "$3" "$4" "$5" "$6"
  if [ "$with_wm" = 1 ]; then
    evilwm -fn fixed >"$out/wm.log" 2>&1 &
    wm=$!
    sleep 0.5
  fi
  start_quorvin "$program" "$deal"
  focus_table
  sleep 0.3
  case "$(xdotool getwindowname "$window")" in *"$name.qvn"*) ;; *) fail "$name: the deal file did not open" ;; esac
  xdotool mousemove --window "$window" 300 91 click 1
  sleep 0.3
  xdotool mousemove --window "$window" 400 500
  local start facts
  start=$(date +%s)
  while :; do
    [ $(( $(date +%s) - start )) -ge 30 ] && { shot "${name}_stalled"; fail "$name: South never came to bid (see ${name}_stalled.png)"; }
    dismiss_boxes && continue
    facts=$(probe table)
    boxes=$(probe boxes)
    [ "$(value south_lit "$facts")" = 1 ] && [ "$(wc -l <<<"$boxes")" -ge 2 ] && break
    sleep 0.3
  done
  shot "${name}_auction"
}

# The centre of the bidding box's button of that rank (1 the top left).
button_centre() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 _ <<<"$(sed -n "$1p" <<<"$boxes")"
  echo $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
}

# The mouse rests on a button (its tooltip shows), then clicks it.
click_button() {
  local x y
  read -r x y <<<"$(button_centre "$1")"
  xdotool mousemove --window "$window" $((x - 3)) "$y"; sleep 0.2
  xdotool mousemove --window "$window" "$x" "$y"; sleep 1.5
  shot "$2"
  xdotool click 1
  sleep 0.5
}

# keys_to_button <rank> <key> <shot>: the pointer rests on the button of that
# rank (its tooltip shows) and stays there; the keyboard cursor shows on the
# first button, walks right to that one, and the key confirms it.
keys_to_button() {
  local x y _
  read -r x y <<<"$(button_centre "$1")"
  xdotool mousemove --window "$window" $((x - 3)) "$y"; sleep 0.2
  xdotool mousemove --window "$window" "$x" "$y"; sleep 1.5
  for _ in $(seq "$1"); do xdotool key Right; sleep 0.15; done
  shot "$3"
  xdotool key "$2"
  sleep 0.5
}

# South's belote zone, right of his label, from the last probe: "on" (the
# selection's lime), "off" (white) or "none" (not shown: South is not to
# play, or the trick is being gathered).
belote_zone() {
  python3 - "$out/probe.xwd" <<PY
import sys
sys.path.insert(0, "$shell_tests/helpers")
from table_probe import Screen
s = Screen(sys.argv[1])
pixels = [s.px(x, y) for y in range(s.height * 76 // 100, s.height * 83 // 100, 2)
          for x in range(s.width * 426 // 1000, s.width // 2, 2)]
lime, white = pixels.count((0, 255, 0)), pixels.count((255, 255, 255))
print("on" if lime > 300 else "off" if white > 300 else "none")
PY
}

# South's cards by the keyboard, each with the belote switch on: B (the key
# flips it) until the zone shows it on, then the next card (Right) and
# Return; a refused card brings a message box, answered. Ends when South's
# hand is empty.
play_by_keys() {
  local name=$1 start facts
  xdotool mousemove --window "$window" 400 60
  start=$(date +%s)
  while :; do
    [ $(( $(date +%s) - start )) -ge 150 ] && { shot "${name}_play_stalled"; fail "$name: the card play did not end (see ${name}_play_stalled.png)"; }
    dismiss_boxes && continue
    facts=$(probe table)
    [ "$(value hand "$facts" | cut -d' ' -f1)" = -1 ] && break
    case "$(belote_zone)" in
      off) xdotool key b ;;
      on) xdotool key Right Return ;;
    esac
    sleep 0.4
  done
  sleep 1.5
  shot "${name}_end"
  probe table >/dev/null
}

# The deal saved from the program under another name; prints one of its keys.
save_deal() {
  saved=$out/${1}_saved.qvn
  focus_table
  xdotool key ctrl+s
  wait_title '.' >/dev/null
  sleep 1
  xdotool type --delay 20 "$saved"
  xdotool key Return
  local _
  for _ in $(seq 40); do [ -s "$saved" ] && break; sleep 0.25; done
  [ -s "$saved" ] || { shot "${1}_save"; fail "$1: the deal was not saved (see ${1}_save.png)"; }
  sleep 0.5
}
saved_key() {
  python3 - "$saved" "$1" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
m = re.search(r"^" + re.escape(sys.argv[2]) + r"=([^;]*);", text.split("[DONNE_DE_BELOTE]")[1], re.M)
print(m.group(1) if m else "")
PY
}

close_program() {
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  wm=""
  sleep 0.5
}

# doubled_label <name> <red|blue>: at the end of the deal the contract box
# says the contract was doubled ("Contré" in red) or redoubled ("Surcontré"
# in blue), and the deal's result box shows.
doubled_label() {
  local colour
  colour=$(python3 - "$out/probe.xwd" <<PY
import sys
sys.path.insert(0, "$shell_tests/helpers")
from table_probe import Screen
s = Screen(sys.argv[1])
# Under the contract, left of the score sheet.
red = blue = 0
for y in range(s.height // 5, s.height // 3):
    for x in range(s.width * 2 // 3, s.width * 3 // 4):
        r, g, b = s.px(x, y)
        if r > 180 and g < 80 and b < 80: red += 1
        if b > 180 and r < 80 and g < 80: blue += 1
# (a red suit symbol stands above the label)
print("blue" if blue > 30 and blue > 2 * red else "red" if red > 30 and blue < 10 else "none %d %d" % (red, blue))
PY
)
  echo "$1: doubling label $colour" >>"$results"
  [ "$colour" = "$2" ] || fail "$1: the contract box shows no $2 doubling label ($colour; see $1_end.png)"
}

# The bids recorded up to the end marker, as groups of three letters.
recorded_bids() { saved_key "Enchères" | sed 's/.../& /g'; }

# expect_bid <name> <auction prefix>: South's bid was recorded there and the
# auction went on to its end.
expect_bid() {
  local bids
  bids=$(recorded_bids)
  echo "$1: auction $bids" >>"$results"
  case "$bids" in "$2"*) ;; *) fail "$1: the auction reads '$bids', not '$2...' (see $1_end.png)" ;; esac
}

# The play steps of South that carry a belote flag: suit, slot and flag.
south_belote_steps() {
  saved_key "Jeu" | python3 -c '
import sys
t = sys.stdin.read().strip()
v = [ord(c) - 65 if c <= "Z" else ord(c) - 97 + 26 for c in t]
print(" ".join("%d%d%d" % (v[i + 1], v[i + 2], v[i + 3]) for i in range(0, len(v) - 3, 4)
               if v[i] == 0 and v[i + 3] in (1, 2)))'
}

# ---- A coinche by the mouse, and the values' tooltips after the double's ----
# Dealer North: West bids 90 spades, South is to bid.
open_deal coinche_mouse 0 3 2 DFLAAZ "$pack"
x_rank=$(awk '{print NR, $3 - $1, $5}' <<<"$boxes" | awk '$2 > 50 && $3 == 1 {print $1; exit}')
[ -n "$x_rank" ] || fail "coinche_mouse: no red X in the bidding box (see coinche_mouse_auction.png)"
# The pointer rests on the X (its tooltip shows), then a suit is chosen and
# the values tell the bids' meanings.
read -r x y <<<"$(button_centre "$x_rank")"
xdotool mousemove --window "$window" "$x" "$y"; sleep 1.5
read -r x y <<<"$(button_centre 4)"
xdotool mousemove --window "$window" "$x" "$y" click 1; sleep 0.6
xdotool mousemove --window "$window" 600 500; sleep 0.6
before=$(other_windows)
read -r x y <<<"$(button_centre $((x_rank + 2)))"
xdotool mousemove --window "$window" $((x - 3)) "$y"; sleep 0.2
xdotool mousemove --window "$window" "$x" "$y"; sleep 1.5
tip=$(comm -13 <(sort <<<"$before") <(sort <<<"$(other_windows)") | head -1)
shot coinche_value_tooltip
[ -n "$tip" ] || fail "coinche_mouse: no tooltip over a value after hearts were chosen (see coinche_value_tooltip.png)"
echo "value tooltip: $tip" >>"$results"
# Hearts again: no suit chosen; then the X.
read -r x y <<<"$(button_centre 4)"
xdotool mousemove --window "$window" "$x" "$y" click 1; sleep 0.6
click_button "$x_rank" coinche_mouse_on_x
play_by_keys coinche_mouse
doubled_label coinche_mouse red
save_deal coinche_mouse
close_program
expect_bid coinche_mouse "DFL AIZ "

# ---- A coinche by the keys, the pointer resting on the X ----
open_deal coinche_keys 0 3 2 DFLAAZ "$pack"
# Pass, the four suits, then the X.
keys_to_button 6 Return coinche_keys_cursor
play_by_keys coinche_keys
doubled_label coinche_keys red
save_deal coinche_keys
close_program
expect_bid coinche_keys "DFL AIZ "

# ---- A surcoinche by the mouse ----
# Dealer West: South 80 hearts, East doubles, North and West pass. The box
# holds the pass and the XX.
open_deal surcoinche_mouse 0 3 3 AEKBIZCAZDAZAAZ "$belote_pack"
click_button 2 surcoinche_mouse_on_xx
play_by_keys surcoinche_mouse
doubled_label surcoinche_mouse blue
save_deal surcoinche_mouse
close_program
expect_bid surcoinche_mouse "AEK BIZ CAZ DAZ AJZ "
# Hearts are trumps: South's Queen and King of hearts carry the belote and
# the rebelote he switched on with B.
steps=$(south_belote_steps)
echo "surcoinche_mouse: South's belote steps $steps" >>"$results"
case "$steps" in "241 252" | "251 242") ;; *) fail "surcoinche_mouse: South's belote steps read '$steps' (see surcoinche_mouse_end.png)" ;; esac

# ---- A surcoinche by the keys and keypad Enter, under a window manager ----
open_deal surcoinche_keys 1 3 3 AEKBIZCAZDAZAAZ "$belote_pack"
keys_to_button 2 KP_Enter surcoinche_keys_cursor
play_by_keys surcoinche_keys
doubled_label surcoinche_keys blue
save_deal surcoinche_keys
close_program
expect_bid surcoinche_keys "AEK BIZ CAZ DAZ AJZ "
steps=$(south_belote_steps)
case "$steps" in "241 252" | "251 242") ;; *) fail "surcoinche_keys: South's belote steps read '$steps' (see surcoinche_keys_end.png)" ;; esac

# ---- Tournoi: Return confirms "Prend" while a toolbar tooltip shows ----
# Dealer West: South bids first. "Prend" is the second button of the box,
# chosen by the keys; Return comes while the pointer rests on the first
# toolbar button, its tooltip up.
open_deal tournoi_return 0 1 3 AAZ "$pack"
xdotool key Down; sleep 0.2
xdotool key Down; sleep 0.3
xdotool mousemove --window "$window" 22 43; sleep 0.2
xdotool mousemove --window "$window" 24 44; sleep 1.5
shot tournoi_prend_chosen
xdotool key Return
sleep 1
save_deal tournoi_return
close_program
bids=$(recorded_bids)
echo "tournoi_return: auction $bids" >>"$results"
case "$bids" in "ABZ "*) ;; *) fail "tournoi: Return did not confirm Prend, the auction reads '$bids' (see tournoi_prend_chosen.png)" ;; esac

rm -f "$out/probe.xwd"
cat "$results"
echo "PASS"
