#!/usr/bin/env python3
"""Writes the example deal files from data/examples/example_deals.txt.

Usage: make_example_deals.py <table> <examples folder>
Each deal gets a pack of its own (a fixed shuffle per file and deal, so that
the files are the same at every build), a dealer, the variant of its file and
its title; it is stored before its first bid. The files are UTF-16LE without
byte-order mark, with CR LF line ends, as the program writes them.
"""
import os
import random
import sys


def letter(value):
    return chr(ord("A") + value) if value < 26 else chr(ord("a") + value - 26)


def escape(title):
    # Blanks as "_", "=" as "&"; the other reserved characters do not occur.
    return title.replace(" ", "_").replace("=", "&")


def deal_section(title, variant, seed):
    rng = random.Random(seed)
    pack = list(range(32))
    rng.shuffle(pack)
    dealer = seed % 4
    first_bidder = (dealer + 1) % 4
    keys = [
        ("Titre", escape(title)),
        ("Version", "105"),
        ("Quorvin", "661"),
        ("Sens_du_jeu", "1"),
        ("Donne_simplifiée", "1"),
        ("Donneur", str(dealer)),
        ("Paquet", "".join(letter(c) for c in pack)),
        ("Type_de_belote", str(variant)),
        ("Enchères_en_cours", "1"),
        ("Jeu_en_cours", "0"),
        ("Ordre_enchère", "0"),
        ("Enchères", letter(first_bidder) + "AZ"),
        ("Ordre_jeu", "0"),
        ("Jeu", "AAAA"),
    ]
    return "[DONNE_DE_BELOTE]\r\n" + "".join("%s=%s;\r\n" % kv for kv in keys)


def main():
    table, folder = sys.argv[1], sys.argv[2]
    with open(table, encoding="utf-8") as f:
        rows = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    for index, row in enumerate(rows):
        name, variant, titles = row.split("\t")
        header = ("[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nDonne_courante=1;\r\n"
                  "Sud_ordinateur=-1;\r\nTous_visibles=1;\r\nType_affichage=-1;\r\nAppliquer_présentation=1;\r\n"
                  "Partie_préparée=0;\r\nAutoriser_avertissements=0;\r\n")
        sections = [deal_section(t.strip(), int(variant), index * 16 + n + 1)
                    for n, t in enumerate(titles.split("|"))]
        text = header + "".join("\r\n" + s for s in sections)
        path = os.path.join(folder, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(text.encode("utf-16-le"))


if __name__ == "__main__":
    main()
