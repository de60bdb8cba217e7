#!/usr/bin/env bash
# The deal editor in the real program under Xvfb: the deal shown is opened
# with Ctrl+E, a card of South is dragged into the pool and a card of North
# dragged to South; OK deals the card left in the pool to North and writes
# the deal. The file then holds the two hands with one card exchanged, the
# deal marked as edited. Screenshots are left in the output folder.
# Usage: xvfb_deal_editor.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 300 339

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
# One deal dealt by South from the pack in card order.
deals="$out/une donne.qvn"
python3 - "$deals" <<'PY'
import sys
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n"
text += "\r\n[DONNE_DE_BELOTE]\r\nTitre=Donne_a_editer;\r\nVersion=105;\r\nDonneur=0;\r\nPaquet=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef;\r\n"
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY
# South's and North's cards of the deal in the file, as the game deals the
# pack with South dealing (they do not depend on the direction of play).
hands() {
  python3 - "$deals" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
deal = text.split("[DONNE_DE_BELOTE]")[1]
pack = re.search(r"Paquet=([A-Za-z]{32});", deal).group(1)
dealer = int(re.search(r"Donneur=(\d);", deal).group(1))
edited = re.search(r"Donne_edit\w*=(\d+);", deal)
value = lambda c: ord(c) - 65 if c <= "Z" else ord(c) - 97 + 26
cards = [value(c) for c in pack]
# Steps 1 and 3 from the dealer: North and South; packets 3, 2, turned card
# to the seat after the dealer, then 3 (2 for it).
got = {d: [] for d in range(4)}
i = 0
for size in (3, 2):
    for d in range(4):
        got[d] += cards[i:i + size]; i += size
got[0].append(cards[i]); i += 1
for d in range(4):
    n = 8 - len(got[d]); got[d] += cards[i:i + n]; i += n
print(dealer, " ".join(map(str, sorted(got[1]))), "/", " ".join(map(str, sorted(got[3]))), "/",
      edited.group(1) if edited else "-")
PY
}
before=$(hands)


first_run_done "$program"
start_quorvin "$program" "$deals"
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.3
xdotool key ctrl+e
editor=$(wait_other "Editer la donne") || { shot no_editor; fail "Ctrl+E showed no deal editor"; }
sleep 0.8
shot editor_opened
eval "$(xdotool getwindowgeometry --shell "$editor")"
# The canvas fills the editor's client height on its left and is about as
# wide as high: its middle is the pool square. South's hand stands on the
# canvas bottom; North's hangs above the square's upper band, so its cards
# are found as the first card face down the canvas's middle column.
first_face_below() {
  python3 - "$out/$1.png" "$2" "$3" <<'PY'
import sys
from table_probe import Screen
shot = Screen(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
for yy in range(y, shot.height):
    r, g, b = shot.px(x, yy)
    if r > 240 and g > 240 and b > 240:
        print(yy); break
else:
    print(-1)
PY
}
locate() {
  local cx=$(( X + HEIGHT / 2 )) cy=$(( Y + HEIGHT / 2 ))
  case "$1" in
    centre) echo "$cx $cy" ;;
    south) echo "$cx $(( Y + HEIGHT - 40 ))" ;;
    north) echo "$cx $(( $(first_face_below editor_opened "$cx" $(( Y + 4 ))) + 20 ))" ;;
  esac
}
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  xdotool mousemove $(( $1 + 15 )) $(( $2 - 15 ))
  sleep 0.2
  xdotool mousemove "$3" "$4"
  sleep 0.2
  xdotool mousemove $(( $3 + 1 )) "$4" mouseup 1
  sleep 0.5
}
read -r cx cy <<<"$(locate centre)"
[ "$cx" -ge 0 ] || fail "no editor canvas (see editor_opened.png)"
read -r sx sy <<<"$(locate south)"
drag "$sx" "$sy" "$cx" "$cy"
shot south_card_in_pool
read -r nx ny <<<"$(locate north)"
echo "editor at $X,$Y ${WIDTH}x$HEIGHT; centre $cx,$cy; south $sx,$sy; north $nx,$ny"
drag "$nx" "$ny" "$sx" $(( sy + 4 ))
shot north_card_to_south
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key Return
wait_other_gone "Editer la donne" || { shot stuck; fail "the editor did not close"; }
shot saved
after=$(hands)
echo "before: $before"
echo "after:  $after"
python3 - "$before" "$after" <<'PY' || fail "the file does not hold the edited deal"
import sys
def parse(s):
    dealer, rest = s.split(" ", 1)
    south, north, edited = [p.strip() for p in rest.split("/")]
    return dealer, set(map(int, south.split())), set(map(int, north.split())), edited
d0, s0, n0, _ = parse(sys.argv[1])
d1, s1, n1, e1 = parse(sys.argv[2])
ok = d0 == d1 and len(s1) == 8 and len(n1) == 8 and len(s0 - s1) == 1 and len(n0 - n1) == 1
ok = ok and (s0 - s1) == (n1 - n0) and (n0 - n1) == (s1 - s0) and e1 == "4"
sys.exit(0 if ok else 1)
PY
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
echo "PASS: a card of South and one of North exchanged by drags in the editor and written into the file"
