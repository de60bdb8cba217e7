#!/usr/bin/env python3
"""Writes a supplied language file (UTF-16 with its byte-order mark) from a
list of texts by id and the sections the program reads them from.
Usage: make_language_file.py <texts> <sections> <output>"""
import sys


def read_texts(path):
    texts = {}
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        number, text = line.split("\t", 1)
        # Same escapes as the built-in texts: \n new line, \t tab, \\ backslash.
        text = text.replace("\\\\", "\0").replace("\\n", "\n").replace("\\t", "\t").replace("\0", "\\")
        if ";" in text or "[" in text:
            sys.exit("text %s holds ';' or '[', which a language file cannot" % number)
        texts[int(number)] = text
    return texts


def read_sections(path):
    sections = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        name, ids = line.split("\t", 1)
        sections.append((name, [int(i) for i in ids.split()]))
    return sections


def main():
    texts = read_texts(sys.argv[1])
    sections = read_sections(sys.argv[2])
    named = {i for _, ids in sections for i in ids}
    elsewhere = sorted(set(texts) - named)
    lines = []
    # The language's own name first, where the preview reads it.
    lines.append("[Language]")
    for number in (30000, 30001):
        if number in texts:
            lines.append("TX%d=%s;" % (number, texts[number]))
    for name, ids in sections:
        lines.append(name)
        for number in sorted(set(ids) | set(elsewhere)):
            if number in texts:
                lines.append("TX%d=%s;" % (number, texts[number]))
    lines.append("[Texts]")
    for number in sorted(texts):
        lines.append("TX%d=%s;" % (number, texts[number]))
    data = "\r\n".join(lines) + "\r\n"
    with open(sys.argv[3], "wb") as out:
        out.write(b"\xff\xfe" + data.encode("utf-16-le"))


if __name__ == "__main__":
    main()
