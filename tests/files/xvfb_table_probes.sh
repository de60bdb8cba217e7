# The pieces the deal-file hand-over and prepared-game tests share: a small
# deal file, the level dialog opened, another copy handing a file over, and
# probes of the first copy's screen. Sourced after
# tests/shell/helpers/xvfb_session.sh (they read $program, $window and $out).

# write_deal_file <path> <title> <prepared 0|1> <dealer...>: a deal file of
# one simple classique deal per dealer given, written as the program writes it.
write_deal_file() {
  python3 - "$@" <<'PY'
import sys
path, title, prepared, dealers = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nDonne_courante=1;\r\n"
if prepared == "1":
    text += "Partie_préparée=1;\r\n"
for dealer in dealers:
    text += ("\r\n[DONNE_DE_BELOTE]\r\nTitre=%s;\r\nVersion=105;\r\nQuorvin=661;\r\nSens_du_jeu=1;\r\n"
             "Donne_simplifiée=1;\r\nDonneur=%s;\r\nPaquet=fJQGXPVEDFUOeHKCTcIWYRASBdbaLZNM;\r\n"
             "Type_de_belote=0;\r\n" % (title, dealer))
open(path, "wb").write(text.encode("utf-16-le"))
PY
}

# open_level_dialog: Ctrl+B in the first copy; sets $level to the dialog's window.
open_level_dialog() {
  local _
  xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
  xdotool key ctrl+b
  level=""
  for _ in $(seq 40); do
    level=$(other_windows | head -1)
    [ -n "$level" ] && break
    sleep 0.25
  done
  [ -n "$level" ] || { shot no_level; fail "Ctrl+B showed no level dialog (see no_level.png)"; }
}

# hand_over <file>: a second copy started on the file hands it over and ends.
hand_over() {
  local second _
  "$program" "$1" >"$out/second.log" 2>&1 &
  second=$!
  for _ in $(seq 60); do kill -0 "$second" 2>/dev/null || break; sleep 0.25; done
  kill -0 "$second" 2>/dev/null && { kill "$second"; fail "the second copy did not hand the file over"; }
}

# other_windows: the visible windows other than the main one.
other_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$window" ] || echo "$id"
  done
}

# south_hand_shown: 1 when the row of South's hand under the table holds
# the white of cards, else 0.
south_hand_shown() {
  xwd -root -silent >"$out/probe.xwd" || return 1
  python3 - "$out/probe.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
size, width, height, order, bpp, bpl, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
# While a window of another visual shows (a tooltip), xwd packs 24-bit
# pixels in 3 bytes and pads the rows to the width of 32-bit ones.
step = bpp // 8 if bpp in (24, 32) else bpl // width
base = size + ncolors * 12
def px(x, y):
    p = data[base + y * bpl + x * step: base + y * bpl + x * step + step]
    return (p[2], p[1], p[0]) if order == 0 else tuple(p[-3:])
white = max(sum(1 for x in range(0, width * 2 // 3) if px(x, y) == (255, 255, 255))
            for y in range(height * 3 // 4, height - 40, 4))
print(1 if white > 60 else 0)
PY
}
