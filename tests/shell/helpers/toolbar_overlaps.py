#!/usr/bin/env python3
"""Reads the windows the program traced (QUORVIN_TRACE_WINDOWS) and prints,
one a line, each pair of controls of the shown toolbars that overlap: the
toolbars themselves, their buttons and the windows inside them (the
deal-number box, which lies over the two buttons that hold its place);
then "toolbars=N buttons=M" for the toolbars seen.
Usage: toolbar_overlaps.py <trace file>"""
import sys

TOOLBAR = "ToolbarWindow32"


def main(path):
    toolbars, controls = {}, []
    for line in open(path, encoding="utf-8"):
        f = line.split()
        if f[0] == "child" and f[2] == TOOLBAR:
            toolbars[f[3]] = tuple(map(int, f[4:8]))
    for line in open(path, encoding="utf-8"):
        f = line.split()
        if f[0] == "item" and f[1] in toolbars:
            controls.append(("button %s of toolbar %s" % (f[2], f[1]), tuple(map(int, f[3:7]))))
        elif f[0] == "child" and f[1] in toolbars:
            controls.append(("%s %s in toolbar %s" % (f[2], f[3], f[1]), tuple(map(int, f[4:8]))))
    controls += [("toolbar %s" % k, r) for k, r in toolbars.items()]
    found = 0
    for i, (a, ra) in enumerate(controls):
        for b, rb in controls[i + 1:]:
            # A toolbar holds its own buttons and box.
            if a.endswith("toolbar " + b.split()[-1]) and b.startswith("toolbar"): continue
            if b.endswith("toolbar " + a.split()[-1]) and a.startswith("toolbar"): continue
            # The two buttons 1030 hold the place of the deal-number box.
            if {a.split()[:2][0], b.split()[:2][0]} == {"button", "Edit"} and " 1030 " in " %s %s " % (a, b): continue
            if ra[0] < rb[2] and rb[0] < ra[2] and ra[1] < rb[3] and rb[1] < ra[3]:
                print("%s %s overlaps %s %s" % (a, ra, b, rb))
                found += 1
    buttons = sum(1 for name, _ in controls if name.startswith("button"))
    print("toolbars=%d buttons=%d" % (len(toolbars), buttons))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
