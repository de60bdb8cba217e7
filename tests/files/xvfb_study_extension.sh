#!/usr/bin/env bash
# A studied deal played on beyond its record in the real program under Xvfb.
# The file shows every hand (so the study starts step by step); the user
# hides them (T) and clicks the table once: East's card is the first one
# beyond the record, after which the computer plays on by itself up to
# South's turn. The position saved (Ctrl+M) then holds the three cards and
# says the deal was edited. Saving the deal under a new name (Ctrl+S) keeps
# the view the user chose: the new file imposes no presentation.
# Usage: xvfb_study_extension.sh <quorvin> <output folder>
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
[JEU]
Avertissements critiques=0
Avertissements forts=0
Avertissements faibles=0
[RYTHME]
Clic terminer enchères=0
Clic ramasser carte=0
Clic après annonce=0
Délai carte=3
Délai ramasser cartes=3
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
# Classique, South deals, East took at the first bid; no card is recorded.
deals="$out/etude.qvn"
python3 - "$deals" <<'PY'
import sys
text = ("[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nDonne_courante=1;\r\n"
        "Sud_ordinateur=0;\r\nTous_visibles=1;\r\nType_affichage=-1;\r\nAppliquer_présentation=1;\r\n"
        "Partie_préparée=0;\r\nAutoriser_avertissements=0;\r\n"
        "\r\n[DONNE_DE_BELOTE]\r\nTitre=Etude;\r\nVersion=105;\r\nQuorvin=661;\r\nSens_du_jeu=1;\r\n"
        "Donne_simplifiée=1;\r\nDonneur=0;\r\nPaquet=fJQGXPVEDFUOeHKCTcIWYRASBdbaLZNM;\r\nType_de_belote=0;\r\n"
        "Enchères_en_cours=0;\r\nJeu_en_cours=1;\r\nOrdre_enchère=1;\r\nEnchères=BBZCeZ;\r\n"
        "Ordre_jeu=0;\r\nJeu=BZZA;\r\n")
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY
# key_value <file> <section: ENTETE or DONNE_DE_BELOTE> <key>
key_value() {
  python3 - "$1" "$2" "$3" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
parts = re.split(r"\[(ENTETE|DONNE_DE_BELOTE)\]", text)
for name, body in zip(parts[1::2], parts[2::2]):
    if name == sys.argv[2]:
        m = re.search(r"(?m)^" + re.escape(sys.argv[3]) + r"=([^;\r\n]*);", body)
        print(m.group(1) if m else "")
        break
PY
}

first_run_done "$program"
start_quorvin "$program" "$deals"
sleep 1.5
shot opened
xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
# Hide the hands, then one click on the table lets East's card go.
xdotool key t
sleep 1
xdotool mousemove --window "$window" 640 330 click 1
# The position is saved (Ctrl+M) every second until the three cards before
# South's turn are in it; a computer waiting for a click stays at one.
steps=0
for _ in $(seq 12); do
  sleep 1
  kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
  xdotool windowfocus --sync "$window" 2>/dev/null; sleep 0.2
  xdotool key ctrl+m
  sleep 0.5
  play=$(key_value "$deals" DONNE_DE_BELOTE Jeu)
  steps=$(( ${#play} / 4 - 1 ))
  [ "$steps" -ge 3 ] && break
done
shot after_click
edited=$(key_value "$deals" DONNE_DE_BELOTE "Donne_editée")
[ "$steps" -ge 3 ] || fail "after one click $steps card(s) were played, not the three before South's turn (see after_click.png)"
[ "$edited" = 2 ] || fail "the saved deal says Donne_editée=$edited, not 2 (its record was extended)"
echo "one click: $steps cards played by the computer, the deal saved as edited"

# Save-As into a new file, through the dialog as the user does it.
copy="$out/copie.qvn"
xdotool key ctrl+s
dialog=$(wait_title '^Enregistrer') || { shot no_save_dialog; fail "Ctrl+S opened no save dialog"; }
sleep 0.5
shot save_dialog
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "$copy"
xdotool key Return
wait_gone '^Enregistrer' || { shot save_dialog_left; fail "the save dialog did not close"; }
sleep 1
[ -s "$copy" ] || fail "Save-As wrote no file $copy"
south=$(key_value "$copy" ENTETE Sud_ordinateur)
hands=$(key_value "$copy" ENTETE Tous_visibles)
[ "$south" != 1 ] && [ "$hands" != 1 ] ||
  fail "the file named by the user imposes South by the computer ($south) or every hand shown ($hands)"
[ -n "$(key_value "$copy" DONNE_DE_BELOTE Jeu)" ] || fail "the new file holds no deal"
kill -0 "$app" 2>/dev/null || fail "quorvin ended: $(tail -5 "$out/quorvin.log")"
echo "PASS: the study went on by itself beyond its record, was saved as edited, and Save-As imposed no view"
