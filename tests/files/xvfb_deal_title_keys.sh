#!/usr/bin/env bash
# The title of a deal typed in the real program under Xvfb (Edition >
# Modifier le titre, Ctrl+T): Tab leaves the text box for the buttons as in
# any dialog, so the title saved holds no tab and OK is reached from the
# keyboard.
# Usage: xvfb_deal_title_keys.sh <quorvin> <output folder>
# Ends with 77 (skipped) when a desktop tool is missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../shell/helpers/xvfb_session.sh"
require_desktop_tools
xvfb_session "$2" 0 0

user_settings <<'INI'
[PREFERENCES]
Version=127
[AFFICHAGE]
Voir astuces=0
[SONS]
Sons actifs=0
[VOIX]
Voix actives=0
INI
deals="$out/une donne.qvn"
python3 - "$deals" <<'PY'
import sys
text = "[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n"
text += "\r\n[DONNE_DE_BELOTE]\r\nTitre=Ancien;\r\nVersion=105;\r\nDonneur=0;\r\nPaquet=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef;\r\n"
open(sys.argv[1], "wb").write(text.encode("utf-16-le"))
PY
first_run_done "$program"
start_quorvin "$program" "$deals"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key ctrl+t
dialog=$(wait_title 'titre de la donne') || { shot no_title_dialog; fail "Ctrl+T opened no title box (see no_title_dialog.png)"; }
xdotool windowfocus --sync "$dialog"
sleep 0.3
# The text box holds the old title: select it all, type the new one, then
# Tab to the buttons (Aide, Annuler, OK) and Return on OK.
xdotool key ctrl+a
xdotool type --delay 40 "Nouveau titre"
xdotool key Tab Tab Tab
sleep 0.3
shot title_typed
xdotool key Return
wait_gone 'titre de la donne' || { shot title_still_open; fail "Tab and Return did not reach OK: the box is still open (see title_still_open.png)"; }
sleep 0.5
title=$(python3 - "$deals" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le")
deal = text.split("[DONNE_DE_BELOTE]")[1]
m = re.search(r"Titre=([^\r\n]*);", deal)
print(repr(m.group(1)) if m else "none")
PY
)
[ "$title" = "'Nouveau_titre'" ] || fail "the title saved is $title"
echo "PASS: Tab left the title box, OK saved the title $title"
