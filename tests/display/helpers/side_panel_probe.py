#!/usr/bin/env python3
"""Reads the side panel from a screen dump (xwd) of the program's window.

side_panel_probe.py <dump> geometry
    The vision panel's place, found from its selected toggles as the panel
    first shows them (the player to move, 100 %, South): "<size class>
    <panel x> <panel y>", or "none".
side_panel_probe.py <dump> toggles <size class> <panel x> <panel y>
    One character per toggle: 1 filled with the table colour (selected),
    0 white, ? anything else.
side_panel_probe.py <dump> click <size class> <panel x> <panel y> <toggle>
    The centre of a toggle, "x y".
side_panel_probe.py <dump> biddingbox
    1 while the bidding box's white buttons fill the lower side panel, else 0.
side_panel_probe.py <dump> explanation
    "frame=<0|1> ink=<n>": whether the explanation box's frame in the
    selection colour is there, and the dark pixels inside it.
"""
import os
import sys

# The toggles' rectangles by size class (left, top, right, bottom in panel pixels).
TOGGLES = [
    [(66, 0, 106, 14), (109, 0, 149, 14), (156, 0, 180, 14), (183, 0, 201, 14), (204, 0, 221, 14),
     (152, 148, 192, 162), (195, 148, 235, 162), (109, 148, 149, 162), (66, 148, 106, 162)],
    [(75, 0, 123, 17), (126, 0, 174, 17), (181, 0, 209, 17), (212, 0, 235, 17), (238, 0, 261, 17),
     (177, 188, 225, 205), (228, 188, 276, 205), (126, 188, 174, 205), (75, 188, 123, 205)],
    [(104, 1, 164, 22), (170, 1, 230, 22), (243, 1, 280, 22), (287, 1, 313, 22), (320, 1, 346, 22),
     (237, 244, 297, 265), (303, 244, 363, 265), (171, 244, 231, 265), (105, 244, 165, 265)],
    [(123, 1, 194, 25), (198, 1, 269, 25), (280, 1, 324, 25), (328, 1, 360, 25), (365, 1, 397, 25),
     (273, 282, 344, 306), (348, 282, 419, 306), (198, 282, 269, 306), (123, 282, 194, 306)],
    [(160, 4, 255, 34), (267, 4, 362, 34), (385, 4, 444, 34), (456, 4, 502, 34), (514, 4, 560, 34),
     (384, 372, 479, 402), (495, 372, 590, 402), (272, 372, 367, 402), (160, 372, 255, 402)],
]

# The dump is read by the whole-program tests' shared reader.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell", "helpers"))
from table_probe import Screen  # noqa: E402

screen = Screen(sys.argv[1])
width, height, px = screen.width, screen.height, screen.px


# The table, sampled at mid height on its left edge; its right edge is read
# along its top row, just below the toolbars.
table = px(10, height // 2)
top = next((y for y in range(height // 2) if px(10, y) == table), 40) + 3
right = next((x for x in range(10, width) if px(x, top) != table), width)


def runs(y, colour):
    found, start = [], -1
    for x in range(right + 2, width + 1):
        inside = x < width and px(x, y) == colour
        if inside and start < 0:
            start = x
        if not inside and start >= 0:
            if x - start >= 8:
                found.append((start, x - 1))
            start = -1
    return found


def geometry():
    # The first row of the side panel holding table colour crosses the
    # selected view toggle (0) and level toggle (2), inside their frames.
    for y in range(0, height // 2):
        r = runs(y, table)
        if len(r) < 2:
            continue
        (a0, a1), (b0, _) = r[0], r[1]
        for c, rects in enumerate(TOGGLES):
            v, lv = rects[0], rects[2]
            if abs((a1 - a0 + 1) - (v[2] - v[0] - 2)) <= 1 and abs((b0 - a0) - (lv[0] - v[0])) <= 1:
                return c, a0 - 1 - v[0], y - 1 - v[1]
    return None


def rect(c, x, y, t):
    l, tp, r, b = TOGGLES[c][t]
    return x + l, y + tp, x + r, y + b


def toggles(c, x, y):
    out = ""
    for t in range(9):
        l, tp, _, _ = rect(c, x, y, t)
        p = px(l + 1, tp + 1)
        out += "1" if p == table else "0" if p == (255, 255, 255) else "?"
    return out


def explanation():
    # The box is framed twice in the selection colour (lime by default) at the
    # right of the contract column.
    lime = (0, 255, 0)
    rows = [y for y in range(top, height // 2) if len(runs(y, lime)) and runs(y, lime)[0][1] - runs(y, lime)[0][0] > 100]
    if not rows:
        return "frame=0 ink=0"
    y0, y1 = rows[0], rows[-1]
    x0, x1 = runs(y0, lime)[0]
    ink = 0
    for yy in range(y0 + 3, y1 - 2):
        for xx in range(x0 + 3, x1 - 2):
            p = px(xx, yy)
            if p[0] + p[1] + p[2] < 200:
                ink += 1
    return "frame=1 ink=%d" % ink


def bidding_box():
    white = 0
    for y in range(height * 3 // 5, height - 50, 3):
        for x in range(right + 10, width - 30, 3):
            if px(x, y) == (255, 255, 255):
                white += 1
    return 1 if white > 300 else 0


what = sys.argv[2]
if what == "geometry":
    g = geometry()
    print("none" if g is None else "%d %d %d" % g)
elif what == "toggles":
    print(toggles(*map(int, sys.argv[3:6])))
elif what == "click":
    c, x, y, t = map(int, sys.argv[3:7])
    l, tp, r, b = rect(c, x, y, t)
    print((l + r) // 2, (tp + b) // 2)
elif what == "biddingbox":
    print(bidding_box())
elif what == "explanation":
    print(explanation())
