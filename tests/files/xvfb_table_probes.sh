# Probes of the first copy's screen for the prepared-game tests; sourced
# after tests/shell/helpers/xvfb_session.sh (they read $window and $out).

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
