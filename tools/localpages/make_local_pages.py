#!/usr/bin/env python3
"""Writes the local pages that come with the program beside its help (those
of the "Internet" menu and the home page) from data/help/local_pages.txt.
Usage: make_local_pages.py <local_pages.txt> <help folder>"""
import html
import os
import sys


def read_pages(path):
    pages = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        if line.startswith("\t"):
            pages[-1][2].append(line[1:])
        else:
            name, title = line.split("\t", 1)
            pages.append((name.replace("\\", "/"), title, []))
    return pages


def body(paragraphs):
    out, in_list = [], False
    for p in paragraphs:
        item = p.startswith("- ")
        if item and not in_list:
            out.append("<ul>")
        if not item and in_list:
            out.append("</ul>")
        in_list = item
        if item:
            out.append("<li>%s</li>" % html.escape(p[2:]))
        elif p.startswith("=> "):
            target, text = p[3:].split("|", 1)
            out.append('<p><a href="%s">%s</a></p>' % (html.escape(target), html.escape(text)))
        else:
            out.append("<p>%s</p>" % html.escape(p))
    if in_list:
        out.append("</ul>")
    return "\n".join(out)


def main():
    source, root = sys.argv[1], sys.argv[2]
    for name, title, paragraphs in read_pages(source):
        language = "en" if "/en/" in name else "fr"
        file = os.path.join(root, name)
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8", newline="\n") as out:
            out.write('<!DOCTYPE html>\n<html lang="%s">\n<head>\n<meta charset="utf-8">\n<title>%s</title>\n'
                      "<style>body{font-family:sans-serif;max-width:46em;margin:2em auto;line-height:1.45}"
                      "h1{color:#07521f}a{color:#07521f}</style>\n</head>\n<body>\n<h1>%s</h1>\n%s\n</body>\n</html>\n"
                      % (language, html.escape(title), html.escape(title), body(paragraphs)))


if __name__ == "__main__":
    main()
