#!/usr/bin/env bash
# An interrupted game whose last deal was passed out, resumed in the real
# program under Xvfb with the side panel's button: the automatic files
# ("Dernière partie", "Donnes de partie") do not get that deal a second time.
# Usage: xvfb_resume_passed_out.sh <quorvin> <output folder>
# Ends with 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 201 259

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
games="$user_folder/Parties"
mkdir -p "$games"
# Two deals taken by South, then one that every player passed, all finished.
python3 - "$games/Partie interrompue 1.qvn" <<'PY'
import sys
def deal(dealer, bids, position):
    return ("\r\n[DONNE_DE_BELOTE]\r\nTitre=;\r\nVersion=105;\r\nQuorvin=661;\r\nSens_du_jeu=1;\r\n"
            "Donne_simplifiée=0;\r\nDonneur=%d;\r\nPaquet=fJQGXPVEDFUOeHKCTcIWYRASBdbaLZNM;\r\n"
            "Type_de_belote=0;\r\nEnchères_en_cours=0;\r\nJeu_en_cours=0;\r\nOrdre_enchère=%d;\r\n"
            "Enchères=%s;\r\nOrdre_jeu=0;\r\nJeu=AZZA;\r\nType_donne=1;\r\n" % (dealer, position, bids))
taken = "ABZBAZCAZDAZAeZ"
passed = "AAZBAZCAZDAZAAZBAZCAZDAZAeZ"
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n"
text += deal(3, taken, 4) + deal(0, taken, 4) + deal(3, passed, 8)
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY
deals_in() {
  [ -f "$1" ] || { echo 0; return; }
  python3 -c 'import sys; print(open(sys.argv[1], "rb").read().decode("utf-16-le").count("[DONNE_DE_BELOTE]"))' "$1"
}

first_run_done "$program"
start_quorvin "$program"
last_before=$(deals_in "$games/Dernière partie 1.qvn")
game_before=$(deals_in "$games/Donnes de partie 1.qvn")
# The big red button of the side panel: "Reprendre la partie interrompue".
find_resume_button() {
  xwd -root -silent >"$out/probe.xwd" || return 1
  python3 - "$out/probe.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
size, width, height, order, bpp, bpl, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
step = bpp // 8 if bpp in (24, 32) else bpl // width
base = size + ncolors * 12
def px(x, y):
    p = data[base + y * bpl + x * step: base + y * bpl + x * step + step]
    return (p[2], p[1], p[0]) if order == 0 else tuple(p[-3:])
def red(c): return c[0] > 200 and c[1] < 130 and c[2] < 130
rows = [y for y in range(height // 3, height - 40, 2)
        if sum(1 for x in range(width * 2 // 3, width, 4) if red(px(x, y))) > 40]
print("%d %d" % (width * 5 // 6, (rows[0] + rows[-1]) // 2) if rows else "")
PY
}
button=""
for _ in $(seq 40); do
  button=$(find_resume_button)
  [ -n "$button" ] && break
  sleep 0.25
done
[ -n "$button" ] || { shot no_resume; fail "no button offers to resume the interrupted game (see no_resume.png)"; }
shot offered
xdotool mousemove ${button% *} ${button#* } click 1
# Resumed: the button makes way for the next deal's.
for _ in $(seq 40); do
  sleep 0.25
  [ -z "$(find_resume_button)" ] && break
done
sleep 2
shot resumed
[ -z "$(find_resume_button)" ] || fail "the click did not resume the game (see resumed.png)"
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
[ "$(deals_in "$games/Partie interrompue 1.qvn")" = 3 ] || fail "the interrupted game's file changed"
last_after=$(deals_in "$games/Dernière partie 1.qvn")
game_after=$(deals_in "$games/Donnes de partie 1.qvn")
[ "$last_after" = "$last_before" ] || fail "resuming saved the passed-out deal again into Dernière partie ($last_before -> $last_after)"
[ "$game_after" = "$game_before" ] || fail "resuming saved the passed-out deal again into Donnes de partie ($game_before -> $game_after)"
echo "PASS: the resumed game's passed-out deal was saved nowhere again"
