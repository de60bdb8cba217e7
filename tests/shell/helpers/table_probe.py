#!/usr/bin/env python3
"""Reads the table from an X window dump (xwd, 24/32 bits), standard library
only, for the whole-program tests. Modes:
  table                  facts about the table, one "key=value" a line;
  region x0 y0 x1 y1     a digest of the pixels of a rectangle;
  ink x0 y0 x1 y1        the number of dark pixels (type) in a rectangle;
  menu x y...            "enabled:checked" of the menu items at rows y of the
                         menu opened at x (black text is enabled, a black
                         mark in the check column is checked);
  colour x y             the colour of one pixel, "r g b";
  boxes                  the white boxes of the side panel below its middle
                         (the bidding box's buttons), one "x0 y0 x1 y1 red" a
                         line in reading order; red is 1 when red type is in it;
  windows                the other windows shown over the screen (tooltips),
                         one "x y width height" a line, from xwininfo's tree
                         on standard input."""
import hashlib
import struct
import sys

LIME, YELLOW, WHITE, BLACK = (0, 255, 0), (255, 255, 0), (255, 255, 255), (0, 0, 0)


class Screen:
    def __init__(self, path):
        data = open(path, "rb").read()
        h = struct.unpack(">25I", data[:100])
        size, self.width, self.height, order, bpp, bpl, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
        step = bpp // 8 if bpp in (24, 32) else bpl // self.width
        base = size + ncolors * 12
        rows = []
        for y in range(self.height):
            line = data[base + y * bpl: base + y * bpl + self.width * step]
            if step == 4 and order == 0:
                out = bytearray(self.width * 3)
                out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
            elif step == 3 and order == 0:
                out = bytearray(self.width * 3)
                out[0::3], out[1::3], out[2::3] = line[2::3], line[1::3], line[0::3]
            else:
                out = bytearray()
                for x in range(self.width):
                    out += line[step * x + step - 3: step * x + step]
            rows.append(bytes(out))
        self.rows = rows

    def px(self, x, y):
        r = self.rows[y]
        return (r[3 * x], r[3 * x + 1], r[3 * x + 2])

    def find_all(self, y, colour, x0, x1):
        """x of every pixel of the colour on row y between x0 and x1."""
        row, key, xs, at = self.rows[y], bytes(colour), [], 3 * x0
        while True:
            at = row.find(key, at, 3 * x1)
            if at < 0: return xs
            if at % 3 == 0:
                xs.append(at // 3)
                at += 3
            else:
                at += 1


def table_facts(s):
    w, h = s.width, s.height
    table = s.px(10, h // 2)
    top = next((y for y in range(h // 2) if s.px(10, y) == table), 0)
    right = next((x for x in range(10, w) if s.px(x, top + 3) != table), w)
    bottom = next((y for y in range(h - 1, h // 2, -1) if s.px(10, y) == table), h - 1)
    facts = {"toolbars": 1 if top > 60 else 0, "table": "%d %d %d" % (top, right, bottom)}
    # Rows of the lower quarter of the table crossed by a long run of white: the cards of a hand.
    # The hand is read on the row with the most white, apart from the white
    # lines of the table (the trick square's frame, the line under South's
    # hand): one unbroken run longer than a card, which outweighs a hand of
    # few cards.
    hand_rows, most, hand_y = 0, 0, -1
    for y in range(top + (bottom - top) * 3 // 4, bottom, 2):
        xs = s.find_all(y, WHITE, 0, right)
        run = best = 0
        for a, b in zip(xs, xs[1:]):
            run = run + 1 if b == a + 1 else 0
            best = max(best, run)
        if best >= 30: hand_rows += 1
        if len(xs) > most and best < 150: most, hand_y = len(xs), y
    facts["hand_rows"] = hand_rows
    left_x = right_x = -1
    if most > 20:
        start, best = -1, 0
        for x in range(0, right + 1):
            inside = x < right and s.px(x, hand_y) != table
            if inside and start < 0: start = x
            if not inside and start >= 0:
                if x - start > best: best, left_x, right_x = x - start, start, x - 1
                start = -1
        # The row given is just below the top edge of the hand, so that a
        # click below it stays on the cards, above the window's bottom.
        if left_x >= 0:
            while hand_y > top and s.px(left_x + 2, hand_y - 1) != table: hand_y -= 1
            hand_y += 15
    facts["hand"] = "%d %d %d" % (left_x, right_x, hand_y)
    # South's label lit: a long run of lime in the lower half of the table.
    lit = 0
    for y in range(h // 2, bottom, 3):
        xs = s.find_all(y, LIME, 0, right)
        run = best = 0
        for a, b in zip(xs, xs[1:]):
            run = run + 1 if b == a + 1 else 0
            best = max(best, run)
        if best >= 50: lit = 1; break
    facts["south_lit"] = lit
    # Turn markers: small filled squares of lime (to play) or yellow (collecting).
    squares = lit_squares(s, top, bottom, right, (LIME, YELLOW))
    facts["lit_markers"] = len(squares)
    # South's marker stands low on the left of the trick square.
    facts["south_turn"] = 1 if any(y > top + (bottom - top) * 3 // 4 and x < right // 2 for x, y in squares) else 0
    # The side panel below its middle: bid buttons (one white box a row), the
    # meld box (two boxes on a row), a pressed meld button (lime), the big button.
    # The meld box has rows of a wide button and its narrower "x 2" beside
    # it ("Tierce" "x 2"), a tooltip maybe beside them; the second round of
    # the auction has a row of three equal suit buttons.
    pair = three = pressed = 0
    for y in range(h // 2, bottom, 2):
        boxes = [r for r in box_runs(s, y, right + 4, w - 10) if r >= 15]
        small = [r for r in boxes if r <= 80]
        if len(small) >= 3 and max(small) * 10 <= min(small) * 14: three = 1
        if len(boxes) >= 2 and min(boxes[:2]) >= 20 and boxes[0] * 10 >= boxes[1] * 13: pair = 1
        if s.find_all(y, LIME, right + 4, w - 10): pressed = 1
    meld_box = 1 if pair and not three else 0
    buttons, y = [], h // 2
    while y < bottom:
        xs = s.find_all(y, WHITE, right + 4, w - 10)
        if 20 < len(xs) < 150:
            t, edge = y, xs[0] + 2
            while y < bottom and s.px(edge, y) == WHITE: y += 1
            if y - t > 20: buttons.append("%d,%d" % ((xs[0] + xs[-1]) // 2, (t + y) // 2))
        y += 2
    if meld_box: buttons = []
    big = "none" if buttons or meld_box else big_button(s, right, bottom)
    facts["bid_buttons"] = " ".join(buttons)
    facts["meld_box"] = meld_box
    facts["meld_pressed"] = pressed if meld_box else 0
    facts["big_button"] = big
    return facts


def box_runs(s, y, x0, x1):
    """Widths of the boxes crossed by row y between x0 and x1, from the left:
    the runs of pixels other than the panel's background (its most common
    colour), their type included, however narrow the boxes of a small window."""
    row = s.rows[y]
    colours = [row[3 * x: 3 * x + 3] for x in range(x0, x1)]
    background = max(set(colours), key=colours.count)
    out, run = [], 0
    for c in colours + [background]:
        if c != background: run += 1
        elif run: out.append(run); run = 0
    return out


def lit_squares(s, top, bottom, right, colours):
    seen, found = set(), []
    for y in range(top, bottom):
        for colour in colours:
            for x in s.find_all(y, colour, 0, right):
                if (x, y) in seen: continue
                # The blob's box along its row and column.
                x1 = x
                while x1 + 1 < right and s.px(x1 + 1, y) == colour: x1 += 1
                y1 = y
                while y1 + 1 < bottom and s.px(x, y1 + 1) == colour: y1 += 1
                bw, bh = x1 - x + 1, y1 - y + 1
                for yy in range(y, y1 + 1):
                    for xx in range(x, x1 + 1): seen.add((xx, yy))
                if not (4 <= bw <= 30 and 4 <= bh <= 30 and abs(bw - bh) <= 2): continue
                # A marker has a black outline.
                if x < 1 or s.px(x - 1, y) != BLACK or s.px(x1 + 1, y) != BLACK: continue
                filled = sum(1 for yy in range(y, y1 + 1) for xx in range(x, x1 + 1) if s.px(xx, yy) == colour)
                if filled >= 0.9 * bw * bh: found.append((x, y))
    return found


def big_button(s, right, bottom):
    """Centre of the big button: the lowest long dark edge in the side panel
    with a long light edge above it, or "none"."""
    w = s.width
    dark_y = None
    for y in range(bottom + 1, s.height // 2, -1):
        run = best = 0
        for x in range(right + 4, w - 4):
            p = s.px(x, y)
            run = run + 1 if max(p) < 130 else 0
            best = max(best, run)
        if best > 100: dark_y = y; break
    if dark_y is None: return "none"
    def light_run(y):
        run = best = 0
        for x in range(right + 4, w - 4):
            run = run + 1 if min(s.px(x, y)) > 230 else 0
            best = max(best, run)
        return best
    # The light top edge is a thin line, not the top of a white box.
    for y in range(dark_y - 20, s.height // 3, -1):
        if light_run(y) > 100 and light_run(y + 4) < 50:
            return "%d,%d" % ((right + w) // 2, (y + dark_y) // 2)
    return "none"


def menu_rows(s, menu_x, ys):
    # Enabled items are written in dark type, disabled ones in grey; the
    # check marks stand just before the texts, which start where most rows'
    # dark pixels begin.
    def dark_xs(y0, y1, x0, x1):
        return [x for y in range(y0, y1) for x in range(x0, x1) if max(s.px(x, y)) < 70]
    starts = []
    for y in ys:
        xs = dark_xs(y - 5, y + 6, max(0, menu_x - 25), menu_x + 60)
        if xs: starts.append(min(xs))
    start = max(set(starts), key=starts.count) if starts else menu_x
    out = []
    for y in ys:
        text = len(dark_xs(y - 6, y + 7, start, start + 200)) >= 5
        mark = len(dark_xs(y - 4, y + 5, start - 14, start - 3)) >= 3
        out.append("%d:%d" % (1 if text else 0, 1 if mark else 0))
    return " ".join(out)


def white_boxes(s):
    """White rectangles at least 15 pixels wide and high right of the table."""
    w, h = s.width, s.height
    table = s.px(10, h // 2)
    top = next((y for y in range(h // 2) if s.px(10, y) == table), 0)
    right = next((x for x in range(10, w) if s.px(x, top + 3) != table), w)
    boxes = []
    for y in range(h // 2, h - 1):
        for x0, x1 in white_runs(s, y, right + 4, w - 2):
            if any(b[0] <= x0 <= b[2] and b[1] <= y <= b[3] for b in boxes): continue
            # Down the box's white side margins, past its text.
            y1 = y
            while y1 + 1 < h and s.px(x0 + 1, y1 + 1) == WHITE and s.px(x1 - 1, y1 + 1) == WHITE: y1 += 1
            boxes.append([x0, y, x1, y1])
    boxes = [b for b in boxes if b[3] - b[1] >= 15]
    # Rows of boxes top first, each from the left.
    boxes.sort(key=lambda b: (b[1] // 10, b[0]))
    out = []
    for x0, y0, x1, y1 in boxes:
        red = any(p[0] > 180 and p[1] < 80 and p[2] < 80
                  for yy in range(y0, y1 + 1, 2) for p in (s.px(xx, yy) for xx in range(x0, x1 + 1, 2)))
        out.append("%d %d %d %d %d" % (x0, y0, x1, y1, 1 if red else 0))
    return out


def white_runs(s, y, x0, x1):
    """Runs of 15 or more white pixels on row y, as (first x, last x)."""
    xs = s.find_all(y, WHITE, x0, x1)
    out, start = [], None
    for i, x in enumerate(xs):
        if start is None: start = x
        if i + 1 == len(xs) or xs[i + 1] != x + 1:
            if x - start + 1 >= 15: out.append((start, x))
            start = None
    return out


def other_windows(lines):
    """Child windows of the root other than the main one and the 1x1 helpers."""
    import re
    out = []
    for line in lines:
        m = re.match(r"^     0x[0-9a-f]+ (.*?):.*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", line)
        if not m or '"Quorvin' in m.group(1): continue
        width, height, x, y = (int(m.group(i)) for i in (2, 3, 4, 5))
        if width > 1 and height > 1: out.append("%d %d %d %d" % (x, y, width, height))
    return out


def main():
    if sys.argv[1] == "windows":
        for line in other_windows(sys.stdin.read().splitlines()): print(line)
        return
    s = Screen(sys.argv[1])
    mode = sys.argv[2]
    if mode == "table":
        for key, value in table_facts(s).items(): print("%s=%s" % (key, value))
    elif mode == "region":
        x0, y0, x1, y1 = (max(0, int(v)) for v in sys.argv[3:7])
        x1, y1 = min(x1, s.width), min(y1, s.height)
        print(hashlib.sha1(b"".join(s.rows[y][3 * x0: 3 * x1] for y in range(y0, y1))).hexdigest())
    elif mode == "ink":
        x0, y0, x1, y1 = (max(0, int(v)) for v in sys.argv[3:7])
        x1, y1 = min(x1, s.width), min(y1, s.height)
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if max(s.px(x, y)) < 90))
    elif mode == "menu":
        print(menu_rows(s, int(sys.argv[3]), [int(v) for v in sys.argv[4:]]))
    elif mode == "colour":
        print("%d %d %d" % s.px(int(sys.argv[3]), int(sys.argv[4])))
    elif mode == "boxes":
        for line in white_boxes(s): print(line)


if __name__ == "__main__":
    main()
