#!/usr/bin/env python3
"""Writes a supplied language file (UTF-16 with its byte-order mark) from a
list of texts by id and the names of the sections the program selects.
A lookup inside a selected section sees only that section, and any section
may be asked for any text (a dialog's caption is a menu item's text, its
buttons come from "[Dialog]"...), so every section holds every text.
Usage: make_language_file.py <texts> <sections> <output>"""
import sys


def read_texts(path):
    texts = {}
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        number, text = line.split("\t", 1)
        # Same escapes as the built-in texts: \n new line, \r return, \t tab, \\ backslash.
        text = (text.replace("\\\\", "\0").replace("\\n", "\n").replace("\\r", "\r").replace("\\t", "\t")
                .replace("\0", "\\"))
        if ";" in text or "[" in text:
            sys.exit("text %s holds ';' or '[', which a language file cannot" % number)
        texts[int(number)] = text
    return texts


def read_sections(path):
    sections = []
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if not (line.startswith("[") and line.endswith("]")) or line in sections:
            sys.exit("%s: \"%s\" is not a new section name" % (path, line))
        sections.append(line)
    return sections


def main():
    texts = read_texts(sys.argv[1])
    sections = read_sections(sys.argv[2])
    lines = []
    entries = ["TX%d=%s;" % (number, texts[number]) for number in sorted(texts)]
    # "[Language]" first: the chooser's preview reads the language's name
    # from the file's first entries.
    for name in ["[Language]"] + [s for s in sections if s != "[Language]"]:
        lines.append(name)
        lines.extend(entries)
    data = "\r\n".join(lines) + "\r\n"
    with open(sys.argv[3], "wb") as out:
        out.write(b"\xff\xfe" + data.encode("utf-16-le"))


if __name__ == "__main__":
    main()
